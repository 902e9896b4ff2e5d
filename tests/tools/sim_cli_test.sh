#!/bin/sh
# The simulator's command line: the same seed writes the same trace, the
# statistics are printed, bad arguments get the usage and exit code 2.
set -u
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cd "$dir" || fail "no temporary directory"
# The simulator's own working directory goes here, and must go away again.
mkdir tmp && TMPDIR=$dir/tmp && export TMPDIR
"$sim" --seed 7 --games 2 --trace a.jsonl >out1.txt || fail "first run"
"$sim" --seed 7 --games 2 --trace b.jsonl >out2.txt || fail "second run"
cmp -s a.jsonl b.jsonl || fail "the same seed wrote different traces"
[ "$(grep -c '"ev":"gameover"' a.jsonl)" = 2 ] || fail "two game overs in the trace"
grep -q 'cpu' a.jsonl && fail "the CPU time got into the trace"
for line in 'games: 2' 'figures: ' 'mean score: ' 'median score: ' 'best score: ' \
            'virtual time: ' 'cpu time: ' 'figures per cpu second: '; do
  grep -q "^$line" out1.txt || fail "no line '$line'"
done
# Everything but the CPU lines replays too.
[ "$(grep -v cpu out1.txt)" = "$(grep -v cpu out2.txt)" ] || fail "the statistics differ"
[ -z "$(ls tmp)" ] || fail "a run left its directory behind: $(ls tmp)"
[ "$(ls)" = "$(printf 'a.jsonl\nb.jsonl\nout1.txt\nout2.txt\ntmp')" ] || fail "a run wrote into its starting directory: $(ls)"

for args in "" "--seed 1" "--games 3" "--seed 1 --games 0" "--seed -1 --games 1" \
            "--seed 1 --games x" "--seed 1 --games 2 --trace" "--seed 1 --games 2 --colour red" \
            "--seed 99999999999 --games 1"; do
  # shellcheck disable=SC2086
  "$sim" $args >stdout.txt 2>stderr.txt
  rc=$?
  [ $rc = 2 ] || fail "'$args' exited $rc"
  grep -q '^usage: ' stderr.txt || fail "'$args' printed no usage"
  [ -s stdout.txt ] && fail "'$args' printed to stdout"
done
echo ok

#!/usr/bin/env bash
# The tones through PulseAudio, as a player hears them.
source "$(dirname "$0")/lib.sh"
listen pulseaudio

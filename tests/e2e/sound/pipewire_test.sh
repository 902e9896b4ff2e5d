#!/usr/bin/env bash
# The tones through PipeWire's PulseAudio service, as a player hears them.
source "$(dirname "$0")/lib.sh"
listen pipewire

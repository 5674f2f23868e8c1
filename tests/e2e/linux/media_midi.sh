# The media player plays a small MIDI file (four piano notes, 2 s) through GStreamer's MIDI
# decoder and the General MIDI sound set to a private PulseAudio server.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/media.sh"
kt_audio_start
kt_pulse_start

midi="$KT_TMP/my tunes/arpeggio.mid"
mkdir -p "$(dirname "$midi")"
cp "$KT_SOURCE_DIR/tests/fixtures/media/arpeggio.mid" "$midi"

cat >"$KT_TMP/modes.steps" <<STEPS
file $midi
status
length
play
status
pause
status
play
stop
status
STEPS
kt_probe modes
kt_expect modes "length 2000"
grep -q '^send \[Open "'"$midi"'" ALIAS mid[0-9]* TYPE Sequencer wait\] -> 0 ' "$KT_TMP/modes.out" ||
  kt_fail "the open was not quoted or failed: $(head -1 "$KT_TMP/modes.out")"
statuses=$(kt_statuses modes)
[[ $statuses == "status [stopped] status [playing] status [paused] status [stopped] " ]] ||
  kt_fail "modes read: $statuses"

kt_record_start "$KT_TMP/midi-rec.wav"
cat >"$KT_TMP/waiting.steps" <<STEPS
file $midi
wait on
play
status
STEPS
kt_probe waiting
kt_record_stop
kt_expect waiting "status [stopped]"
took=$(kt_step_ms waiting play)
((took >= 2000 && took < 30000)) || kt_fail "a waiting play of 2 s took $took ms"
level=$(kt_sound_level "$KT_TMP/midi-rec.wav")
kt_louder_than "$level" 0.005 || kt_fail "the sink heard RMS $level"
kt_pass "MIDI modes, waiting play of $took ms, sink RMS $level"

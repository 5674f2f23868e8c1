# Under Wine, MIDI files open as the sequencer device through winmm. Wine has no MIDI output
# here, so only the command strings and their return codes are checked, with bad input.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/media.sh"
kt_session_start
kt_pulse_start
kt_wine_start

mkdir -p "$KT_TMP/my tunes"
cp "$KT_SOURCE_DIR/tests/fixtures/media/arpeggio.mid" "$KT_TMP/my tunes/arpeggio.mid"
cp "$KT_SOURCE_DIR/tests/fixtures/media/arpeggio.mid" "$KT_TMP/song.mp3"
echo "not a sound" >"$KT_TMP/text.wav"
midi=$(kt_windows_path "$KT_TMP/my tunes/arpeggio.mid")

cat >"$KT_TMP/midi.steps" <<STEPS
file $midi
status
play
stop
play
pause
close
file $(kt_windows_path "$KT_TMP/gone.mid")
close
file $(kt_windows_path "$KT_TMP/text.wav")
close
file $(kt_windows_path "$KT_TMP/song.mp3")
status
play
raw Frobnicate mid7
raw Status nosuch7 mode
STEPS
kt_probe midi "$KT_WINE"
out=$KT_TMP/midi.out
alias=$(grep -o 'ALIAS mid[0-9]*' "$out" | head -1 | cut -c7-)
[[ -n $alias ]] || kt_fail "no MIDI open was sent:"$'\n'"$(cat "$out")"
kt_expect_code midi "Open \"$midi\" ALIAS $alias TYPE Sequencer wait" 0
for command in "Play $alias" "Stop $alias" "Close $alias"; do
  kt_expect_code midi "$command" 0
done
grep -q "^send \[Pause $alias\] -> " "$out" || kt_fail "no pause was sent"
kt_expect_code midi "Open $(kt_windows_path "$KT_TMP/gone.mid") ALIAS $alias TYPE Sequencer wait" 275
grep -qE "^send \[Open .*text.wav ALIAS wav[0-9]+ TYPE Waveaudio wait\] -> [1-9]" "$out" ||
  kt_fail "a text file opened as a wave"
grep -q "song.mp3" <(grep '^send' "$out") && kt_fail "something was sent for the MP3"
kt_expect midi "status []"
kt_expect_code midi "Frobnicate mid7" 261
grep -qE "^send \[Status nosuch7 mode\] -> [1-9]" "$out" || kt_fail "an unknown alias answered"
kt_pass "MIDI command strings and codes through winmm"

# Under Wine, the media player plays a wave file through winmm to the test's private
# PulseAudio server (reachable through XDG_RUNTIME_DIR, set before Wine starts): its modes
# read playing, paused and stopped, a waiting play lasts the file's length, and sound reaches
# the null sink. A second copy lies in a folder with a space and Chinese characters.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/media.sh"
kt_session_start
kt_pulse_start
kt_wine_start

sox -n -r 44100 -c 2 -b 16 "$KT_TMP/tone.wav" synth 2 sine 440 || kt_fail "sox could not make the tone"
mkdir -p "$KT_TMP/提示 sounds"
cp "$KT_TMP/tone.wav" "$KT_TMP/提示 sounds/tone 音.wav"
wave=$(kt_windows_path "$KT_TMP/tone.wav")
chinese=$(kt_windows_path "$KT_TMP/提示 sounds/tone 音.wav")

cat >"$KT_TMP/modes.steps" <<STEPS
file $wave
status
length
play
until playing 5000
sleep 300
pause
status
position
sleep 300
position
play
status
stop
status
close
status
filename
file $chinese
length
close
STEPS
kt_probe modes "$KT_WINE"
kt_expect modes "length 2000" "filename []"
statuses=$(kt_statuses modes)
[[ $statuses == "status [stopped] status [paused] status [playing] status [stopped] status [] " ]] ||
  kt_fail "modes read: $statuses"
kt_expect modes "until [playing] reached"
mapfile -t positions < <(awk '$1 == "position" {print $2}' "$KT_TMP/modes.out")
[[ ${positions[0]} == "${positions[1]}" ]] || kt_fail "the position moved while paused: ${positions[*]}"
grep -q '^send \[Open "'"${chinese//\\/\\\\}"'" ALIAS wav[0-9]* TYPE Waveaudio wait\] -> 0 ' "$KT_TMP/modes.out" ||
  kt_fail "the Chinese path did not open:"$'\n'"$(cat "$KT_TMP/modes.out")"
[[ $(grep -c '^length 2000$' "$KT_TMP/modes.out") == 2 ]] || kt_fail "the Chinese path's length was not read"

kt_waiting_play_step "$wave" "$KT_WINE"
# The play itself was sent with wait, and returned 0.
kt_expect_code waiting "Play $(grep -o 'ALIAS wav[0-9]*' "$KT_TMP/waiting.out" | head -1 | cut -c7-) wait" 0
kt_pass "wave modes through winmm, waiting play of $KT_WAITING_MS ms, sink RMS $KT_SINK_LEVEL"

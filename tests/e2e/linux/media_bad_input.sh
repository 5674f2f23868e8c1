# Bad input to the media player and its port returns error codes and never crashes, hangs or
# reaches a shell: missing, non-audio and mislabelled files, unknown endings, quotation
# marks in paths, unknown commands and aliases.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/media.sh"
kt_audio_start
kt_pulse_start
cd "$KT_TMP" || kt_fail "no temporary folder"

sox -n -r 22050 -c 1 -b 16 "$KT_TMP/good.wav" synth 0.5 sine 660 || kt_fail "sox failed"
echo "not a sound" >"$KT_TMP/text.wav"
cp "$KT_TMP/good.wav" "$KT_TMP/wave-inside.mid"
cp "$KT_TMP/good.wav" "$KT_TMP/song.mp3"
cp "$KT_TMP/good.wav" "$KT_TMP/say \"hi\".wav"
cp "$KT_TMP/good.wav" "$KT_TMP/a\"b.wav"
shell_name='x$(touch pwned) `touch pwned2`;touch pwned3.wav'
cp "$KT_TMP/good.wav" "$KT_TMP/$shell_name"
mkdir "$KT_TMP/folder.wav"

cat >"$KT_TMP/bad.steps" <<STEPS
file $KT_TMP/missing 不存在.wav
status
play
file $KT_TMP/text.wav
status
file $KT_TMP/wave-inside.mid
file $KT_TMP/song.mp3
status
play
length
file $KT_TMP/say "hi".wav
file $KT_TMP/a"b.wav
file $KT_TMP/folder.wav
file $KT_TMP/$shell_name
status
length
close
seek 5
raw Frobnicate wav7
raw Status nosuch7 mode
raw Play
raw Status
raw Open $KT_TMP/good.wav ALIAS g1 TYPE Waveaudio wait
raw Open $KT_TMP/good.wav ALIAS G1 TYPE Waveaudio wait
raw Status g1 volume
raw Status g1
raw Seek g1 to 1.5
raw Seek g1 to -5
raw Seek g1 to 99999
raw Seek g1 to 250
raw Status g1 position
raw Pause g1
raw Open $KT_TMP/good.wav ALIAS g2 TYPE Cdaudio wait
raw Open "$KT_TMP/good.wav ALIAS g3 TYPE Waveaudio wait
raw Close g1
raw Close g1
STEPS
kt_probe bad

m='[0-9]*'
check() {  # check PATTERN: a line of the output matches the extended regular expression.
  grep -qE -- "$1" "$KT_TMP/bad.out" || kt_fail "no line matching $1 in:"$'\n'"$(cat "$KT_TMP/bad.out")"
}
check "^send \[Open \"$KT_TMP/missing 不存在.wav\" ALIAS wav$m TYPE Waveaudio wait\] -> 275 "
check "^send \[Status wav$m mode\] -> 263 \[\]"
check "^send \[Open $KT_TMP/text.wav ALIAS wav$m TYPE Waveaudio wait\] -> 296 "
check "^send \[Open $KT_TMP/wave-inside.mid ALIAS mid$m TYPE Sequencer wait\] -> 296 "
check "^send \[Open \"$KT_TMP/say \"hi\".wav\" ALIAS wav$m TYPE Waveaudio wait\] -> 305 "
check "^send \[Open $KT_TMP/a\"b.wav ALIAS wav$m TYPE Waveaudio wait\] -> 305 "
check "^send \[Open $KT_TMP/folder.wav ALIAS wav$m TYPE Waveaudio wait\] -> 275 "
# A name full of shell syntax is just a name: it opens and plays, and nothing runs.
check "^send \[Open \".*pwned3.wav\" ALIAS wav$m TYPE Waveaudio wait\] -> 0 "
kt_expect bad "length 500"
[[ ! -e pwned && ! -e pwned2 && ! -e pwned3.wav ]] || kt_fail "a file name reached a shell"
# The MP3 opens nothing: its assignment only closes the device before it, and its Status,
# mmPlay and Length send nothing before the next file's Open.
awk '/^step file/ {n++}
     n == 3 && /^send/ && !/^send \[Close mid/ {bad = 1}
     n == 4 && /^send/ && !/^send \[Open .*say/ {bad = 1}
     END {exit bad}' "$KT_TMP/bad.out" ||
  kt_fail "something was sent for the MP3"
kt_expect bad "status []" "length 0"
check "^send \[Seek  to 5\] -> 263 "
kt_expect_code bad "Frobnicate wav7" 261
kt_expect_code bad "Status nosuch7 mode" 263
kt_expect_code bad "Play" 292
kt_expect_code bad "Status" 292
kt_expect_code bad "Open $KT_TMP/good.wav ALIAS g1 TYPE Waveaudio wait" 0
kt_expect_code bad "Open $KT_TMP/good.wav ALIAS G1 TYPE Waveaudio wait" 289
kt_expect_code bad "Status g1 volume" 259
kt_expect_code bad "Status g1" 273
kt_expect_code bad "Seek g1 to 1.5" 270
kt_expect_code bad "Seek g1 to -5" 282
kt_expect_code bad "Seek g1 to 99999" 282
kt_expect_code bad "Seek g1 to 250" 0
check "^send \[Status g1 position\] -> 0 \[250\]"
kt_expect_code bad "Pause g1" 302
kt_expect_code bad "Open $KT_TMP/good.wav ALIAS g2 TYPE Cdaudio wait" 263
kt_expect_code bad "Open \"$KT_TMP/good.wav ALIAS g3 TYPE Waveaudio wait" 294
grep -qF "send [Close g1] -> 0 " "$KT_TMP/bad.out" && grep -qF "send [Close g1] -> 263 " "$KT_TMP/bad.out" ||
  kt_fail "closing twice did not answer 0 then 263"

# When the sound server goes away while a file plays, the device reads "not ready" and
# refuses to play; nothing hangs.
sox -n -r 22050 -c 1 -b 16 "$KT_TMP/long.wav" synth 20 sine 330 || kt_fail "sox failed"
cat >"$KT_TMP/lost.steps" <<STEPS
file $KT_TMP/long.wav
play
until not ready 20000
play
wait on
play
STEPS
timeout 60 "$KT_MEDIA_PROBE" "$KT_TMP/lost.steps" >"$KT_TMP/lost.out" 2>&1 &
probe=$!
kt_wait_until 20 grep -q '^step play' "$KT_TMP/lost.out" || kt_fail "the long file did not start"
kill "$KT_PULSE"
wait "$probe" || kt_fail "the probe ended with status $? after the server went away"
kt_expect lost "until [not ready] reached"
alias=$(grep -o 'ALIAS wav[0-9]*' "$KT_TMP/lost.out" | head -1 | cut -c7-)
kt_expect_code lost "Play $alias" 276
kt_expect_code lost "Play $alias wait" 276
kt_pass "bad media input answers with error codes"

#!/usr/bin/env bash
# Makes the game's sound clips and intro video from nothing but sox and ffmpeg, so every asset in
# res/Sound and res/Video is our own. The outputs are committed; run this only to remake them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
snd="$root/res/Sound"
vid="$root/res/Video"
mkdir -p "$snd" "$vid"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A short effect from a list of "note:seconds" with a soft pluck voice.
effect() {
  local name=$1; shift
  local parts=()
  local i=0
  for n in "$@"; do
    sox -q -n -r 44100 -c 1 "$tmp/$name-$i.wav" synth "${n#*:}" pluck "${n%%:*}" fade 0 "${n#*:}" 0.05
    parts+=("$tmp/$name-$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" -C 4 "$snd/$name.ogg" gain -n -3
}

effect click  C6:0.06
effect popup  E5:0.10 A5:0.18
effect good   C5:0.10 E5:0.10 G5:0.10 C6:0.30
effect bad    E4:0.18 C4:0.35
effect money  B5:0.07 E6:0.07 B5:0.07 E6:0.25
effect bell   G5:0.25 D5:0.45
effect levelup C5:0.10 G5:0.10 C6:0.10 E6:0.10 G6:0.40
effect warn   A4:0.15 A4:0.15 A4:0.30

# Music: a melody over a held chord per bar, looped into a track of about half a minute.
track() {
  local name=$1 tempo=$2; shift 2
  local parts=()
  local i=0
  for bar in "$@"; do
    local chord=${bar%%|*} melody=${bar#*|}
    local notes=() 
    for n in $melody; do notes+=("$tmp/$name-$i-${#notes[@]}.wav"); sox -q -n -r 44100 -c 1 "${notes[-1]}" synth "$tempo" pluck "$n" fade 0 "$tempo" 0.08; done
    sox -q "${notes[@]}" "$tmp/$name-$i-mel.wav"
    local len
    len=$(soxi -D "$tmp/$name-$i-mel.wav")
    sox -q -n -r 44100 -c 1 "$tmp/$name-$i-pad.wav" synth "$len" sine ${chord// / sine } fade 0.05 "$len" 0.2 gain -14
    sox -q -m "$tmp/$name-$i-mel.wav" "$tmp/$name-$i-pad.wav" "$tmp/$name-$i.wav"
    parts+=("$tmp/$name-$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$tmp/$name-once.wav"
  sox -q "$tmp/$name-once.wav" -C 3 "$snd/$name.ogg" repeat 3 reverb 30 gain -n -4 fade 0 -0 2
}

track music1 0.25 \
  "C3 E3 G3|E5 G5 C6 G5 E5 G5 C6 D6" "A2 C3 E3|C6 A5 E5 A5 C6 B5 A5 G5" \
  "F2 A2 C3|A5 F5 C5 F5 A5 C6 A5 F5" "G2 B2 D3|G5 B5 D6 B5 G5 F5 E5 D5"
track music2 0.3 \
  "D3 F3 A3|D5 F5 A5 F5 E5 D5 E5 F5" "G2 B2 D3|G5 B5 D6 B5 A5 G5 A5 B5" \
  "C3 E3 G3|C6 B5 A5 G5 E5 G5 A5 G5" "A2 C3 E3|A5 E5 C5 E5 A5 B5 C6 E6"
track music3 0.22 \
  "F2 A2 C3|F5 A5 C6 A5 F5 A5 C6 F6" "D3 F3 A3|D6 C6 A5 F5 D5 F5 A5 C6" \
  "B2 D3 F3|D6 B5 F5 D5 F5 B5 D6 F6" "C3 E3 G3|E6 C6 G5 E5 C5 E5 G5 C6"

# The intro: a title card that fades in and out, with the bell under it.
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh' 2>/dev/null || true)
ffmpeg -v error -y -f lavfi -i "color=c=0x1d3557:s=540x960:d=3:r=30" -i "$snd/levelup.ogg" \
  -vf "drawtext=fontfile=${font}:text='韦尔莫拉中学':fontcolor=white:fontsize=64:x=(w-text_w)/2:y=(h-text_h)/2-40,drawtext=fontfile=${font}:text='校长，欢迎上任':fontcolor=0xf1faee:fontsize=32:x=(w-text_w)/2:y=(h-text_h)/2+60,fade=t=in:st=0:d=0.6,fade=t=out:st=2.4:d=0.6" \
  -af apad -t 3 -c:v libvpx -b:v 400k -c:a libvorbis "$vid/intro.webm"
ls -l "$snd" "$vid"

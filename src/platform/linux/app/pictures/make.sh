#!/usr/bin/env bash
# Draws the about box's pictures with ImageMagick; run it again after changing one.
set -euo pipefail
cd "$(dirname "$0")"
font=DejaVu-Sans-Bold
green='#1f7a1f'

# The title's backdrop: sound waves spreading behind the program's name.
convert -size 188x52 xc:none -fill none -stroke '#9fd39f' -strokewidth 3 \
  -draw 'bezier 4,26 24,6 44,46 64,26' -draw 'bezier 64,26 84,6 104,46 124,26' \
  -draw 'bezier 124,26 144,6 164,46 184,26' -stroke '#cfe9cf' -strokewidth 2 \
  -draw 'bezier 4,32 24,16 44,50 64,32' -draw 'bezier 64,32 84,16 104,50 124,32' \
  -draw 'bezier 124,32 144,16 164,50 184,32' titol.png

# An ear hearing the sound waves.
convert -size 33x33 xc:none -stroke '#7a4a2a' -strokewidth 3 -fill '#f2c9a0' \
  -draw 'ellipse 14,16 9,13 0,360' -fill none -strokewidth 2 \
  -draw 'arc 9,8 19,24 200,80' -stroke "$green" -draw 'arc 24,8 32,24 300,60' orella.png

# A computer: its screen and its stand.
convert -size 33x33 xc:none -fill '#3a5f9f' -stroke '#1c2f4f' -strokewidth 2 \
  -draw 'roundrectangle 3,4 29,22 2,2' -fill '#cfe3ff' -stroke none -draw 'rectangle 6,7 26,19' \
  -fill '#1c2f4f' -draw 'rectangle 14,23 18,27' -draw 'rectangle 9,27 23,29' ordinador.png

cycle() {  # name width height background caption
  convert -size "$2x$3" "xc:$4" -font "$font" -pointsize 15 -fill '#102010' -gravity center -background none \
    -size "$(($2 - 16))x" caption:"$5" -compose over -composite "$1.png"
}
cycle cicle1 220 112 '#e8f4e8' 'Escriu, selecciona o copia: Ressona ho llegeix en veu alta.'
cycle cicle2 226 131 '#e8eef8' 'F7 tot - F8 la selecci'$'\xc3\xb3''
F9 la carpeta - F10 paraula per paraula
F11 para'
cycle cicle3 273 161 '#f8f0e0' 'La intel'$'\xc2\xb7''lig'$'\xc3\xa8''ncia 
'$'\xc3\xa9''s de qui la comparteix.'
cycle cicle4 257 145 '#f4e8f4' 'Dedicat a totes les persones que fan servir l'$'\xe2\x80\x99''ordinador amb una veu amiga.'

convert -size 172x338 gradient:'#d8f0d8'-'#7fbf7f' -font "$font" -fill "$green" -pointsize 30 \
  -gravity center -annotate 90x90+0+0 'Ressona' -fill '#0d3d0d' -pointsize 11 -gravity south \
  -annotate +0+12 'Projecte Tramuc' gran.png

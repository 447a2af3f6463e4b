#!/usr/bin/python3
import os
# Authoring aid: writes the room SVG (the SVG is the source kept in the repository).
import random, math
R = random.Random(1207)
out = []
def w(s): out.append(s)

import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import GAME  # the program's own colours
PLUM = GAME['plum']; UMBER = GAME['umber']; PAPER = GAME['paper']; ORANGE = GAME['orange']; AMBER = GAME['amber']
TEAL = GAME['teal']; LAV = GAME['lavender']; CORAL = GAME['coral']; INK = GAME['ink']; NAVY = GAME['navy']

w('''<?xml version="1.0" encoding="UTF-8"?>
<!-- Korvalis: the student's dormitory room on a December evening.
     Drawn in room units of 1280 x 720; the build renders it at 2560 x 1440.
     The clickable objects keep to the places the room screen expects:
       computer (171,245,197,170), monitor's top-right corner at (339,285) for the unread dot;
       bookshelf (0,90,365,152); mug (369,324,88,89); window (478,89,445,274), glass 500..905 x 78..325
       where the snow falls; posters and calendar (950,96,313,252); bed (761,365,490,270);
       lecture notes (0,327,165,185) on a wall shelf; the desk top runs bare under the cups at y 395 from x 57 on.
     The top 115 and bottom 150 units are kept quiet: the screen shades them and lays cards over them. -->
<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1280 720">
<defs>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#1e1426"/>
    <stop offset="0.18" stop-color="#2f1f38"/>
    <stop offset="0.5" stop-color="#4a2d44"/>
    <stop offset="0.76" stop-color="#4d2e40"/>
    <stop offset="1" stop-color="#3a2231"/>
  </linearGradient>
  <radialGradient id="lampLight" cx="420" cy="300" r="430" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffb86a" stop-opacity="0.55"/>
    <stop offset="0.35" stop-color="#e8945a" stop-opacity="0.28"/>
    <stop offset="1" stop-color="#e8945a" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="monitorLight" cx="266" cy="330" r="190" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#7fd8e0" stop-opacity="0.30"/>
    <stop offset="1" stop-color="#7fd8e0" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="windowLight" cx="702" cy="300" r="380" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#9d8cff" stop-opacity="0.20"/>
    <stop offset="1" stop-color="#9d8cff" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="garlandLight" cx="1100" cy="150" r="330" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffb070" stop-opacity="0.22"/>
    <stop offset="1" stop-color="#ffb070" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="vignette" cx="640" cy="330" r="820" gradientUnits="userSpaceOnUse">
    <stop offset="0.55" stop-color="#0c0a18" stop-opacity="0"/>
    <stop offset="1" stop-color="#0c0a18" stop-opacity="0.55"/>
  </radialGradient>
  <linearGradient id="sky" x1="0" y1="78" x2="0" y2="325" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#0f1430"/>
    <stop offset="0.45" stop-color="#1d2346"/>
    <stop offset="0.78" stop-color="#3a2d55"/>
    <stop offset="1" stop-color="#7a4a62"/>
  </linearGradient>
  <linearGradient id="cityHaze" x1="0" y1="200" x2="0" y2="325" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ff9e6e" stop-opacity="0"/>
    <stop offset="1" stop-color="#ff9e6e" stop-opacity="0.22"/>
  </linearGradient>
  <radialGradient id="moonHalo" cx="842" cy="116" r="60" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fff1cf" stop-opacity="0.45"/>
    <stop offset="1" stop-color="#fff1cf" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="frameWood" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#a89684"/>
    <stop offset="0.5" stop-color="#cdb9a0"/>
    <stop offset="1" stop-color="#9a8676"/>
  </linearGradient>
  <linearGradient id="sillTop" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#b7a5a4"/>
    <stop offset="1" stop-color="#e4cfb4"/>
  </linearGradient>
  <linearGradient id="curtain" x1="0" y1="0" x2="1" y2="0" spreadMethod="repeat">
    <stop offset="0" stop-color="#3f3270"/>
    <stop offset="0.35" stop-color="#6b5aa6"/>
    <stop offset="0.6" stop-color="#54458c"/>
    <stop offset="1" stop-color="#3f3270"/>
  </linearGradient>
  <linearGradient id="curtainShade" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#120c1e" stop-opacity="0.55"/>
    <stop offset="0.3" stop-color="#120c1e" stop-opacity="0.1"/>
    <stop offset="1" stop-color="#120c1e" stop-opacity="0.35"/>
  </linearGradient>
  <linearGradient id="deskTop" x1="0" y1="383" x2="0" y2="418" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#5e3a2c"/>
    <stop offset="1" stop-color="#8d5a40"/>
  </linearGradient>
  <radialGradient id="deskPool" cx="405" cy="400" r="170" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffc27a" stop-opacity="0.55"/>
    <stop offset="1" stop-color="#ffc27a" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="underDesk" x1="0" y1="430" x2="0" y2="560" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#0e0913" stop-opacity="0.75"/>
    <stop offset="1" stop-color="#0e0913" stop-opacity="0.35"/>
  </linearGradient>
  <linearGradient id="floor" x1="0" y1="556" x2="0" y2="720" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#4a2c2a"/>
    <stop offset="1" stop-color="#1f1318"/>
  </linearGradient>
  <linearGradient id="screen" x1="0" y1="289" x2="0" y2="364" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#232a52"/>
    <stop offset="1" stop-color="#161b38"/>
  </linearGradient>
  <linearGradient id="mugBody" x1="382" y1="0" x2="440" y2="0" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#2f8f80"/>
    <stop offset="0.55" stop-color="#6be2c7"/>
    <stop offset="0.8" stop-color="#9af0dc"/>
    <stop offset="1" stop-color="#4cb8a2"/>
  </linearGradient>
  <linearGradient id="lampCone" x1="0" y1="270" x2="0" y2="410" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffe2a6" stop-opacity="0.34"/>
    <stop offset="1" stop-color="#ffe2a6" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="shade" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#b8693a"/>
    <stop offset="0.5" stop-color="#ffbf5b"/>
    <stop offset="1" stop-color="#c77a40"/>
  </linearGradient>
  <linearGradient id="blanket" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#d46f78"/>
    <stop offset="1" stop-color="#8e3f55"/>
  </linearGradient>
  <linearGradient id="fold" x1="0" y1="0" x2="1" y2="0" spreadMethod="reflect">
    <stop offset="0" stop-color="#3a0f22" stop-opacity="0.45"/>
    <stop offset="0.5" stop-color="#3a0f22" stop-opacity="0"/>
    <stop offset="1" stop-color="#fff" stop-opacity="0.08"/>
  </linearGradient>
  <linearGradient id="pillow" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff5df"/>
    <stop offset="1" stop-color="#c9b3a3"/>
  </linearGradient>
  <linearGradient id="radiator" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#8f7f78"/>
    <stop offset="0.45" stop-color="#e3d2ba"/>
    <stop offset="1" stop-color="#85736d"/>
  </linearGradient>
  <linearGradient id="posterSky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#141a3a"/>
    <stop offset="1" stop-color="#4a2a55"/>
  </linearGradient>
  <linearGradient id="calSky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#8f86d8"/>
    <stop offset="1" stop-color="#f2c6c8"/>
  </linearGradient>
  <pattern id="wallpaper" width="36" height="48" patternUnits="userSpaceOnUse">
    <rect x="0" y="0" width="2" height="48" fill="#ffe0c0" opacity="0.05"/>
    <rect x="17" y="0" width="1" height="48" fill="#ffe0c0" opacity="0.035"/>
    <path d="M27 10 l4 6 l-4 6 l-4 -6z M9 34 l4 6 l-4 6 l-4 -6z" fill="#ffd7b0" opacity="0.06"/>
  </pattern>
  <pattern id="cork" width="6" height="6" patternUnits="userSpaceOnUse">
    <rect width="6" height="6" fill="#8a5a3a"/>
    <circle cx="1.5" cy="1.5" r="0.8" fill="#6d4329"/>
    <circle cx="4.5" cy="4" r="0.7" fill="#a4704a"/>
  </pattern>
  <pattern id="plaid" width="40" height="40" patternUnits="userSpaceOnUse">
    <rect width="40" height="40" fill="none"/>
    <rect x="0" y="14" width="40" height="6" fill="#ffefc9" opacity="0.16"/>
    <rect x="14" y="0" width="6" height="40" fill="#ffefc9" opacity="0.12"/>
    <rect x="0" y="30" width="40" height="2" fill="#322037" opacity="0.25"/>
    <rect x="30" y="0" width="2" height="40" fill="#322037" opacity="0.22"/>
  </pattern>
  <filter id="blur2" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2"/></filter>
  <filter id="blur4" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="4"/></filter>
  <filter id="blur8" x="-40%" y="-40%" width="180%" height="180%"><feGaussianBlur stdDeviation="8"/></filter>
  <filter id="blur14" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="14"/></filter>
  <clipPath id="posterClip"><rect x="958" y="104" width="120" height="160"/></clipPath>
  <clipPath id="glass"><rect x="500" y="78" width="405" height="247"/></clipPath>
  <clipPath id="screenClip"><rect x="196" y="289" width="139" height="75" rx="1"/></clipPath>
</defs>
''')

# ---------------------------------------------------------------- wall, ceiling, floor
w('''<!-- Wall, ceiling moulding, floor -->
<rect width="1280" height="720" fill="url(#wall)"/>
<rect x="0" y="40" width="1280" height="516" fill="url(#wallpaper)"/>
<rect x="0" y="0" width="1280" height="30" fill="#150e1c"/>
<rect x="0" y="30" width="1280" height="6" fill="#2a1b30"/>
<rect x="0" y="36" width="1280" height="2" fill="#3c2840"/>
<rect x="0" y="556" width="1280" height="164" fill="url(#floor)"/>''')
# floor planks (calm, mostly inside the shaded band)
for i in range(0, 1300, 92):
    x = i + R.randint(-10, 10)
    w(f'<rect x="{x}" y="556" width="1.5" height="164" fill="#1a0f14" opacity="0.35"/>')
for y in (588, 628, 676):
    w(f'<rect x="0" y="{y}" width="1280" height="1" fill="#1a0f14" opacity="0.25"/>')
w('''<rect x="0" y="544" width="1280" height="12" fill="#2a1820"/>
<rect x="0" y="544" width="1280" height="2" fill="#5b3a3e"/>
<!-- a round rug in the middle of the floor -->
<ellipse cx="650" cy="655" rx="250" ry="46" fill="#1a0f16" opacity="0.45" filter="url(#blur4)"/>
<ellipse cx="650" cy="648" rx="240" ry="42" fill="#6a3248"/>
<ellipse cx="650" cy="648" rx="214" ry="35" fill="none" stroke="#ff8e92" stroke-opacity="0.35" stroke-width="4" stroke-dasharray="10 7"/>
<ellipse cx="650" cy="648" rx="160" ry="24" fill="#7d3d55"/>
<ellipse cx="650" cy="648" rx="90" ry="13" fill="none" stroke="#ffc069" stroke-opacity="0.3" stroke-width="3"/>''')

# ambient lights on the wall
w('''<rect width="1280" height="560" fill="url(#windowLight)"/>
<rect width="1280" height="560" fill="url(#garlandLight)"/>''')

# ---------------------------------------------------------------- window
w('<!-- Window: glass 500..905 x 78..325 shows the city; the program lets the snow fall there -->')
w('<rect x="478" y="54" width="449" height="286" fill="#1c1224" opacity="0.6" filter="url(#blur8)"/>')
w('<g clip-path="url(#glass)">')
w('<rect x="500" y="78" width="405" height="247" fill="url(#sky)"/>')
w('<circle cx="842" cy="116" r="60" fill="url(#moonHalo)"/>')
w('<circle cx="842" cy="116" r="14" fill="#fff3d6"/>')
w('<circle cx="848" cy="112" r="12" fill="#e9dcc0" opacity="0.35"/>')
# stars
for _ in range(34):
    x = R.uniform(505, 900); y = R.uniform(82, 200)
    rr = R.choice([0.6, 0.8, 1.0, 1.2])
    w(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rr}" fill="{R.choice([PAPER, LAV, "#ffffff"])}" opacity="{R.uniform(0.35,0.8):.2f}"/>')
# thin clouds
w('<path d="M500 150 q60 -14 120 -4 t140 2 t150 -6 l0 12 q-80 8 -150 4 t-140 2 t-120 4z" fill="#6a5a9a" opacity="0.14"/>')
w('<path d="M560 186 q80 -10 160 0 t180 -2 l0 8 q-90 6 -180 2 t-160 0z" fill="#9a7aa8" opacity="0.10"/>')
# TV tower far away
w('''<g opacity="0.9">
  <path d="M592 262 L597 150 L599 104 L601 104 L603 150 L608 262z" fill="#2c2b52"/>
  <rect x="594" y="176" width="12" height="6" rx="2" fill="#353463"/>
  <rect x="596" y="140" width="8" height="4" rx="1" fill="#353463"/>
  <circle cx="600" cy="103" r="1.6" fill="#ff8e92"/>
  <circle cx="600" cy="160" r="1.4" fill="#ff8e92" opacity="0.85"/>
  <circle cx="600" cy="103" r="5" fill="#ff8e92" opacity="0.25"/>
</g>''')

def building(x, y, bw, bh, color, win, lit_p, snow=True, cols=None, rows=None, wsz=(3,4), gap=(4,5), roof=0):
    s = []
    s.append(f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" fill="{color}"/>')
    if roof:
        s.append(f'<rect x="{x+bw*0.3:.1f}" y="{y-roof}" width="{bw*0.18:.1f}" height="{roof}" fill="{color}"/>')
    ww, wh = wsz; gx, gy = gap
    cx = x + 3
    while cx + ww <= x + bw - 2:
        cy = y + 6
        while cy + wh <= y + bh - 2:
            r = R.random()
            if r < lit_p:
                c = R.choice([AMBER, ORANGE, AMBER, '#ffd99a', '#ffe6b0', TEAL if R.random() < 0.15 else AMBER])
                op = R.uniform(0.65, 1.0)
                s.append(f'<rect x="{cx:.1f}" y="{cy:.1f}" width="{ww}" height="{wh}" fill="{c}" opacity="{op:.2f}"/>')
            elif r < lit_p + 0.25:
                s.append(f'<rect x="{cx:.1f}" y="{cy:.1f}" width="{ww}" height="{wh}" fill="{win}"/>')
            cy += wh + gy
        cx += ww + gx
    if snow:
        s.append(f'<rect x="{x-1}" y="{y-2}" width="{bw+2}" height="3" rx="1.5" fill="#e8e4f6"/>')
        s.append(f'<rect x="{x}" y="{y+1}" width="{bw}" height="1.2" fill="#a9a2d0" opacity="0.6"/>')
    return '\n'.join(s)

# far skyline
far = [(500,238,30,'#2a2a50'),(528,226,22,'#2a2a50'),(548,244,40,'#2a2a50'),(612,232,26,'#2a2a50'),(636,220,18,'#2a2a50'),
       (652,240,38,'#2a2a50'),(688,228,30,'#2a2a50'),(716,246,34,'#2a2a50'),(748,222,22,'#2a2a50'),(768,236,40,'#2a2a50'),
       (806,230,28,'#2a2a50'),(832,244,36,'#2a2a50'),(866,226,40,'#2a2a50')]
for x, y, bw, c in far:
    w(building(x, y, bw, 325 - y, c, '#232246', 0.22, snow=True, wsz=(2,2), gap=(3,4)))
w('<rect x="500" y="200" width="405" height="125" fill="url(#cityHaze)"/>')
# mid buildings: panel blocks with snowy roofs
mid = [(504,262,56,'#1e1c3c'),(566,252,44,'#201d3f'),(640,270,70,'#1e1c3c'),(716,258,40,'#211e40')]
for x, y, bw, c in mid:
    w(building(x, y, bw, 325 - y, c, '#1a1933', 0.32, wsz=(3,3), gap=(4,4)))
# a near dormitory block on the right
w(building(770, 196, 136, 130, '#18162f', '#14132a', 0.38, wsz=(6,7), gap=(7,7), roof=10))
# snow on its ledges
for yy in range(212, 320, 14):
    w(f'<rect x="770" y="{yy}" width="136" height="1" fill="#cfc8ea" opacity="0.22"/>')
# snowy tree tops and a street lamp at the bottom
w('<ellipse cx="640" cy="326" rx="70" ry="22" fill="#ffb46a" opacity="0.22" filter="url(#blur8)"/>')
for i in range(15):
    cx = 505 + i * 28 + R.randint(-6, 6); cy = 318 + R.randint(-4, 4); r = R.randint(12, 18)
    w(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#14122a"/>')
    w(f'<path d="M{cx-r*0.8:.1f} {cy-r*0.35:.1f} q{r*0.8:.1f} -{r*0.9:.1f} {r*1.6:.1f} 0 q-{r*0.8:.1f} -{r*0.35:.1f} -{r*1.6:.1f} 0z" fill="#dcd6f2" opacity="0.8"/>')
w('<rect x="638" y="296" width="2" height="30" fill="#0e0d20"/>')
w('<circle cx="639" cy="295" r="3" fill="#ffd59a"/>')
w('<circle cx="639" cy="296" r="10" fill="#ffd59a" opacity="0.3" filter="url(#blur2)"/>')
# glass reflections
w('<path d="M520 78 l36 0 l-60 247 l-36 0z" fill="#ffffff" opacity="0.035"/>')
w('<path d="M740 78 l14 0 l-60 247 l-14 0z" fill="#ffffff" opacity="0.03"/>')
w('<rect x="500" y="300" width="405" height="25" fill="#ffffff" opacity="0.03"/>')
w('</g>')

# frame
w('''<!-- window frame, painted wood, with the small top vent pane on the left sash -->
<g>
  <rect x="486" y="64" width="433" height="14" fill="url(#frameWood)"/>
  <rect x="486" y="64" width="14" height="270" fill="#b3a08c"/>
  <rect x="905" y="64" width="14" height="270" fill="#a08c7b"/>
  <rect x="699" y="78" width="7" height="247" fill="#bba792"/>
  <rect x="500" y="148" width="199" height="6" fill="#bba792"/>
  <rect x="486" y="64" width="433" height="2" fill="#e6d4ba" opacity="0.6"/>
  <rect x="500" y="76" width="405" height="2" fill="#5c4a45" opacity="0.7"/>
  <rect x="500" y="78" width="2" height="247" fill="#5c4a45" opacity="0.5"/>
  <rect x="903" y="78" width="2" height="247" fill="#5c4a45" opacity="0.5"/>
  <rect x="699" y="78" width="1.5" height="247" fill="#e6d4ba" opacity="0.5"/>
  <rect x="500" y="148" width="199" height="1.5" fill="#e6d4ba" opacity="0.5"/>
  <rect x="500" y="154" width="199" height="1" fill="#5c4a45" opacity="0.6"/>
  <rect x="691" y="226" width="5" height="18" rx="2" fill="#8a7a6a"/>
  <rect x="709" y="226" width="5" height="18" rx="2" fill="#8a7a6a"/>
  <rect x="600" y="156" width="16" height="3" rx="1.5" fill="#8a7a6a"/>
</g>''')

# sill and things on it
w('''<!-- window sill -->
<rect x="466" y="338" width="470" height="16" fill="#100a14" opacity="0.5" filter="url(#blur4)"/>
<path d="M474 325 L931 325 L937 338 L468 338z" fill="url(#sillTop)"/>
<rect x="466" y="338" width="471" height="9" fill="#a79387"/>
<rect x="466" y="338" width="471" height="1.5" fill="#f3e2c6" opacity="0.7"/>
<!-- two tangerines and a little cactus -->
<ellipse cx="574" cy="333" rx="17" ry="2.5" fill="#3a2230" opacity="0.35"/>
<circle cx="566" cy="326" r="7" fill="#f08a3c"/>
<circle cx="564" cy="324" r="2.5" fill="#ffc27a" opacity="0.7"/>
<circle cx="580" cy="327" r="6" fill="#e67c30"/>
<rect x="565" y="318" width="2" height="2" fill="#3a6a3a"/>
<path d="M866 332 L870 316 L892 316 L896 332z" fill="#c4674c"/>
<rect x="866" y="314" width="30" height="4" rx="1" fill="#d77a5a"/>
<path d="M875 314 q-1 -16 6 -18 q7 2 6 18z" fill="#4f8f6a"/>
<path d="M872 306 q-6 -2 -5 -9 q5 0 6 6z" fill="#4f8f6a"/>
<path d="M886 302 q6 -2 6 -8 q-5 0 -6 5z" fill="#5c9c75"/>
<circle cx="881" cy="295" r="2" fill="#ff8e92"/>''')

# radiator
w('<!-- cast-iron radiator under the window, with a sock drying on it -->')
w('<rect x="536" y="376" width="212" height="74" fill="#120b16" opacity="0.55" filter="url(#blur8)"/>')
w('<rect x="528" y="360" width="4" height="96" fill="#6f625d"/><rect x="748" y="360" width="4" height="96" fill="#6f625d"/>')
w('<rect x="528" y="360" width="30" height="4" fill="#7a6d67"/><rect x="724" y="360" width="28" height="4" fill="#7a6d67"/>')
for i in range(12):
    x = 542 + i * 17
    w(f'<rect x="{x}" y="368" width="15" height="76" rx="6" fill="url(#radiator)"/>')
    w(f'<rect x="{x+3}" y="374" width="2" height="64" rx="1" fill="#fff3dc" opacity="0.35"/>')
w('<rect x="542" y="380" width="202" height="4" fill="#7c6a63" opacity="0.6"/>')
w('<rect x="542" y="428" width="202" height="4" fill="#7c6a63" opacity="0.6"/>')
w('<rect x="540" y="444" width="8" height="8" fill="#6a5a55"/><rect x="736" y="444" width="8" height="8" fill="#6a5a55"/>')
w('''<path d="M640 364 l18 0 l2 34 l14 10 q4 6 -2 10 l-22 -4 q-8 -4 -8 -12z" fill="#ff8e92"/>
<path d="M640 372 l19 0 M641 382 l19 0 M641 392 l19 0" stroke="#ffefc9" stroke-width="3" opacity="0.8"/>
<path d="M664 410 q6 4 8 8" stroke="#c85a64" stroke-width="2" fill="none"/>''')

# curtains
w('<!-- curtains on a rod -->')
w('<rect x="434" y="44" width="534" height="5" rx="2.5" fill="#6b4432"/>')
w('<circle cx="434" cy="46.5" r="5" fill="#8a5a3e"/><circle cx="968" cy="46.5" r="5" fill="#8a5a3e"/>')
def curtain(x0, x1, tie_y, side):
    s = []
    top = 49; bottom = 378
    if side == 'L':
        d = f'M{x0} {top} L{x1} {top} Q{x1-6} {tie_y-40} {x1-24} {tie_y} Q{x1-14} {tie_y+60} {x1-4} {bottom} L{x0} {bottom}z'
    else:
        d = f'M{x0} {top} L{x1} {top} L{x1} {bottom} L{x0+4} {bottom} Q{x0+14} {tie_y+60} {x0+24} {tie_y} Q{x0+6} {tie_y-40} {x0} {top}z'
    s.append(f'<path d="{d}" fill="url(#curtain)"/>')
    s.append(f'<path d="{d}" fill="url(#curtainShade)"/>')
    # vertical folds
    for k in range(5):
        fx = x0 + 6 + k * (x1 - x0 - 12) / 4
        s.append(f'<rect x="{fx:.1f}" y="{top}" width="2.5" height="{bottom-top}" fill="#241b46" opacity="0.35"/>')
    if side == 'L':
        s.append(f'<rect x="{x0-2}" y="{tie_y-4}" width="{x1-24-x0+4}" height="7" rx="3" fill="#e8a24a"/>')
        s.append(f'<circle cx="{x1-24}" cy="{tie_y}" r="4" fill="#ffbf5b"/>')
    else:
        s.append(f'<rect x="{x0+22}" y="{tie_y-4}" width="{x1-x0-20}" height="7" rx="3" fill="#e8a24a"/>')
        s.append(f'<circle cx="{x0+24}" cy="{tie_y}" r="4" fill="#ffbf5b"/>')
    s.append(f'<rect x="{x0}" y="{bottom-5}" width="{x1-x0}" height="5" fill="#2b2150"/>')
    return '\n'.join(s)
w(curtain(446, 502, 236, 'L'))
w(curtain(903, 952, 236, 'R'))

# ---------------------------------------------------------------- posters and calendar
w('<!-- Posters and the wall calendar (950,96,313,252) -->')
# poster A: retro space poster
w('''<g>
  <rect x="962" y="110" width="120" height="160" fill="#0c0914" opacity="0.5" filter="url(#blur4)"/>
  <rect x="958" y="104" width="120" height="160" fill="url(#posterSky)"/>
  <g clip-path="url(#posterClip)">
  <circle cx="1040" cy="208" r="38" fill="#ffbf5b"/>
  <circle cx="1048" cy="200" r="38" fill="#ff8e92" opacity="0.35"/>
  <ellipse cx="1040" cy="208" rx="58" ry="9" fill="none" stroke="#ffefc9" stroke-width="2.5" opacity="0.7"/>
  <circle cx="975" cy="124" r="1.3" fill="#ffefc9"/><circle cx="1000" cy="140" r="1" fill="#ffefc9"/>
  <circle cx="1066" cy="122" r="1.5" fill="#ffefc9"/><circle cx="985" cy="176" r="1" fill="#b5a6ff"/>
  <circle cx="1070" cy="150" r="1" fill="#b5a6ff"/><circle cx="1012" cy="118" r="0.9" fill="#ffefc9"/>
  <g transform="rotate(-30 996 190)">
    <path d="M996 150 q9 14 9 34 l0 22 l-18 0 l0 -22 q0 -20 9 -34z" fill="#ffefc9"/>
    <circle cx="996" cy="178" r="4.5" fill="#6be2c7" stroke="#202642" stroke-width="1.5"/>
    <path d="M987 192 l-8 16 l8 -2z M1005 192 l8 16 l-8 -2z" fill="#ff8e92"/>
    <path d="M989 206 l14 0 l-7 22z" fill="#ffbf5b"/>
    <path d="M992 206 l8 0 l-4 12z" fill="#ffefc9"/>
  </g>
  </g>
  <rect x="958" y="238" width="120" height="26" fill="#ff8e92"/>
  <text x="1018" y="257" font-family="DejaVu Sans" font-weight="bold" font-size="14" fill="#322037" text-anchor="middle" letter-spacing="1.5">К ЗВЁЗДАМ</text>
  <rect x="1004" y="100" width="28" height="9" fill="#ffefc9" opacity="0.45" transform="rotate(-4 1018 104)"/>
</g>''')
# sheet B: C++ cheat sheet pinned with a push pin
w('''<g transform="rotate(3 1020 310)">
  <rect x="974" y="280" width="96" height="64" fill="#0c0914" opacity="0.45" filter="url(#blur2)"/>
  <rect x="970" y="276" width="96" height="64" fill="#f4e2bd"/>
  <text x="980" y="296" font-family="DejaVu Sans Mono" font-weight="bold" font-size="14" fill="#3f2427">C++</text>
  <rect x="1016" y="286" width="40" height="3" rx="1.5" fill="#ff8e92" opacity="0.8"/>
  <rect x="980" y="304" width="52" height="2.5" rx="1.2" fill="#5a4a7a" opacity="0.7"/>
  <rect x="988" y="311" width="44" height="2.5" rx="1.2" fill="#3fa894" opacity="0.8"/>
  <rect x="988" y="318" width="60" height="2.5" rx="1.2" fill="#5a4a7a" opacity="0.7"/>
  <rect x="980" y="325" width="30" height="2.5" rx="1.2" fill="#c8813e" opacity="0.8"/>
  <rect x="980" y="332" width="46" height="2.5" rx="1.2" fill="#5a4a7a" opacity="0.6"/>
  <circle cx="1018" cy="280" r="3.5" fill="#6be2c7"/><circle cx="1017" cy="279" r="1.2" fill="#fff" opacity="0.7"/>
</g>''')
# calendar
w('<g>')
w('<path d="M1174 100 L1104 124 M1174 100 L1244 124" stroke="#1a1018" stroke-width="1"/>')
w('<circle cx="1174" cy="100" r="2.5" fill="#8a7a6a"/>')
w('<rect x="1104" y="128" width="142" height="218" fill="#0c0914" opacity="0.5" filter="url(#blur4)"/>')
w('<rect x="1098" y="122" width="152" height="222" fill="#fbe8c4"/>')
w('<rect x="1104" y="128" width="140" height="80" fill="url(#calSky)"/>')
w('<path d="M1104 186 q30 -18 70 -4 t70 -6 l0 32 l-140 0z" fill="#ffffff"/>')
w('<path d="M1104 196 q40 -12 80 0 t60 0 l0 12 l-140 0z" fill="#e6e0f5"/>')
w('<path d="M1138 186 l12 -30 l12 30z M1142 172 l8 -22 l8 22z" fill="#3f6b5a"/>')
w('<path d="M1141 176 l9 -6 l9 6 M1144 162 l6 -5 l6 5" stroke="#ffffff" stroke-width="2" fill="none"/>')
w('<rect x="1149" y="186" width="3" height="5" fill="#5a3a2c"/>')
w('<circle cx="1214" cy="148" r="9" fill="#fff6e0" opacity="0.85"/>')
for i in range(9):
    w(f'<rect x="{1108+i*16}" y="119" width="4" height="8" rx="2" fill="#6a6a7a"/>')
w('<text x="1188" y="228" font-family="DejaVu Sans" font-weight="bold" font-size="15" fill="#c84a56" text-anchor="middle" letter-spacing="1.5">ДЕКАБРЬ</text>')
# weekday header
for c in range(7):
    x = 1108 + c * 19.5
    col = '#c84a56' if c >= 5 else '#6a5a5a'
    w(f'<rect x="{x+3:.1f}" y="236" width="10" height="2.5" fill="{col}" opacity="0.7"/>')
# days: December 2020-like: 1st is Tuesday (index 1)
day = 1
for r in range(5):
    for c in range(7):
        idx = r * 7 + c
        if idx < 1 or day > 31:
            continue
        x = 1108 + c * 19.5; y = 244 + r * 19
        w(f'<rect x="{x:.1f}" y="{y}" width="16" height="16" fill="#f3ddb4"/>')
        col = '#c84a56' if c >= 5 else '#5a4a4a'
        w(f'<text x="{x+8:.1f}" y="{y+11.5}" font-family="DejaVu Sans" font-weight="bold" font-size="8.5" fill="{col}" text-anchor="middle">{day}</text>')
        if day <= 7:
            w(f'<path d="M{x+2:.1f} {y+2} l12 12 M{x+14:.1f} {y+2} l-12 12" stroke="#3f2427" stroke-width="1.6" opacity="0.8"/>')
        if day == 21:
            w(f'<rect x="{x:.1f}" y="{y}" width="16" height="16" fill="none" stroke="#ffbf5b" stroke-width="2"/>')
        if day == 28:
            w(f'<circle cx="{x+8:.1f}" cy="{y+8}" r="9.5" fill="none" stroke="#e0505c" stroke-width="2"/>')
        day += 1
# overflow row for 29..31 at the first row's empty cell style: draw small tab
w('<rect x="1098" y="340" width="152" height="4" fill="#e0c79c"/>')
w('</g>')

# fairy lights over window and above the bed
w('<!-- fairy lights -->')
def garland(points, colors, step):
    s = []
    d = 'M' + ' '.join(f'{x:.1f} {y:.1f}' for x, y in points)
    s.append(f'<path d="{d}" fill="none" stroke="#1a1220" stroke-width="1.2"/>')
    # bulbs every `step` units along the wire
    total = 0.0; nxt = step / 2; k = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        while nxt <= total + seg:
            t = (nxt - total) / seg
            bx = x0 + (x1 - x0) * t; by = y0 + (y1 - y0) * t
            c = colors[k % len(colors)]; k += 1
            s.append(f'<circle cx="{bx:.1f}" cy="{by+3:.1f}" r="9" fill="{c}" opacity="0.22" filter="url(#blur4)"/>')
            s.append(f'<ellipse cx="{bx:.1f}" cy="{by+3:.1f}" rx="2.2" ry="3" fill="{c}"/>')
            s.append(f'<circle cx="{bx-0.6:.1f}" cy="{by+2:.1f}" r="0.9" fill="#ffffff" opacity="0.7"/>')
            nxt += step
        total += seg
    return '\n'.join(s)
def sag(x0, x1, y, depth, loops, n=8):
    pts = []
    for L in range(loops):
        a = x0 + (x1 - x0) * L / loops; b = x0 + (x1 - x0) * (L + 1) / loops
        for i in range(n + (1 if L == loops - 1 else 0)):
            t = i / n
            pts.append((a + (b - a) * t, y + depth * math.sin(math.pi * t)))
    return pts
COLS = [AMBER, CORAL, TEAL, LAV, ORANGE]
w(garland(sag(440, 966, 52, 18, 5), COLS, 22))
w(garland(sag(966, 1276, 52, 26, 3), COLS[2:] + COLS[:2], 22))

# ---------------------------------------------------------------- bed
w('<!-- Bed (761,365,490,270): metal dorm bed, pillow, a plaid blanket with folds -->')
w('<ellipse cx="1005" cy="612" rx="260" ry="22" fill="#0a060d" opacity="0.6" filter="url(#blur8)"/>')
w('<rect x="790" y="555" width="440" height="60" fill="#0e0912" opacity="0.8"/>')
# a box under the bed
w('<rect x="880" y="572" width="120" height="40" fill="#5a3b2a"/><rect x="880" y="572" width="120" height="4" fill="#7a5238"/>')
w('<rect x="930" y="580" width="22" height="10" fill="#ffefc9" opacity="0.5"/>')
# headboard (right) and footboard (left): tubular frame
w('''<g fill="#3c4270">
  <rect x="1228" y="372" width="10" height="262" rx="4"/>
  <rect x="1170" y="380" width="8" height="90" rx="3" opacity="0.0"/>
  <rect x="768" y="410" width="10" height="224" rx="4"/>
</g>
<rect x="1230" y="374" width="3" height="258" fill="#8f97d6" opacity="0.5"/>
<rect x="770" y="412" width="3" height="220" fill="#8f97d6" opacity="0.5"/>
<circle cx="1233" cy="372" r="7" fill="#4a5188"/><circle cx="773" cy="410" r="7" fill="#4a5188"/>
<circle cx="1231" cy="370" r="2.5" fill="#b5a6ff" opacity="0.6"/><circle cx="771" cy="408" r="2.5" fill="#b5a6ff" opacity="0.6"/>''')
# headboard bars behind pillow
for i in range(5):
    x = 1188 + i * 9
    w(f'<rect x="{x}" y="392" width="4" height="80" rx="2" fill="#30365e"/>')
w('<rect x="1180" y="388" width="54" height="6" rx="3" fill="#3c4270"/>')
# mattress and sheet
w('<rect x="778" y="440" width="452" height="40" rx="6" fill="#e9d8c0"/>')
w('<rect x="778" y="470" width="452" height="10" rx="4" fill="#b8a394"/>')
w('<rect x="778" y="478" width="452" height="10" fill="#30365e"/>')
w('<rect x="778" y="478" width="452" height="2" fill="#8f97d6" opacity="0.4"/>')
# pillow
w('<path d="M1108 446 q-6 -30 12 -42 q50 -8 98 2 q12 16 4 42 q-56 10 -114 -2z" fill="url(#pillow)"/>')
w('<path d="M1124 420 q40 -6 80 2" stroke="#b8a090" stroke-width="2" fill="none" opacity="0.6"/>')
# plush bear on the pillow
w('''<g>
  <ellipse cx="1166" cy="440" rx="16" ry="14" fill="#c98b52"/>
  <circle cx="1166" cy="418" r="11" fill="#d99a5e"/>
  <circle cx="1157" cy="409" r="4.5" fill="#c98b52"/><circle cx="1175" cy="409" r="4.5" fill="#c98b52"/>
  <circle cx="1157" cy="409" r="2" fill="#8a5a34"/><circle cx="1175" cy="409" r="2" fill="#8a5a34"/>
  <ellipse cx="1166" cy="422" rx="5" ry="4" fill="#f0c89a"/>
  <circle cx="1162" cy="416" r="1.3" fill="#2a1a18"/><circle cx="1170" cy="416" r="1.3" fill="#2a1a18"/>
  <circle cx="1166" cy="421" r="1.3" fill="#2a1a18"/>
  <path d="M1156 430 q10 6 20 0" stroke="#6be2c7" stroke-width="4" fill="none"/>
</g>''')
# blanket: top surface plus a draped front with a wavy hem
w('<path d="M784 436 q160 -14 330 -2 q10 2 14 12 l6 14 L784 470z" fill="#e07f86"/>')
w('''<path d="M780 452 q170 -8 352 4 l8 20 q4 40 -6 78 q-22 10 -44 0 q-26 12 -52 2 q-24 12 -50 2 q-28 12 -56 0 q-26 12 -52 2 q-26 10 -50 0 q-22 10 -44 0 q-3 6 -6 0 q-4 -50 0 -106z" fill="url(#blanket)"/>''')
w('''<path d="M780 452 q170 -8 352 4 l8 20 q4 40 -6 78 q-22 10 -44 0 q-26 12 -52 2 q-24 12 -50 2 q-28 12 -56 0 q-26 12 -52 2 q-26 10 -50 0 q-22 10 -44 0 q-3 6 -6 0 q-4 -50 0 -106z" fill="url(#plaid)"/>''')
# fold shading
for fx in (820, 870, 930, 990, 1040, 1092):
    w(f'<path d="M{fx} 462 q-6 40 {R.randint(-4,4)} 92" stroke="#5a1f38" stroke-width="9" opacity="0.28" fill="none" filter="url(#blur2)"/>')
    w(f'<path d="M{fx+12} 462 q-4 40 {R.randint(-2,6)+10} 90" stroke="#ffd0c8" stroke-width="3" opacity="0.12" fill="none"/>')
w('<path d="M784 452 q170 -8 352 4" stroke="#ffc7c0" stroke-width="2.5" opacity="0.5" fill="none"/>')
# a notebook left open on the blanket
w('''<g transform="rotate(-6 900 448)">
  <path d="M870 444 l30 -4 l0 14 l-30 4z" fill="#fff3dd"/>
  <path d="M900 440 l30 4 l0 14 l-30 -4z" fill="#f1e0c0"/>
  <path d="M875 447 l20 -3 M875 451 l20 -3 M905 445 l20 3 M905 449 l18 3" stroke="#6a5a9a" stroke-width="0.9" opacity="0.7"/>
</g>''')

# ---------------------------------------------------------------- bookshelf
w('<!-- Bookshelf (0,90,365,152) -->')
w('<rect x="4" y="96" width="366" height="152" fill="#0c0710" opacity="0.55" filter="url(#blur8)"/>')
w('<rect x="0" y="90" width="365" height="152" fill="#2a1820"/>')
w('<rect x="8" y="98" width="349" height="62" fill="#22131b"/><rect x="8" y="168" width="349" height="64" fill="#22131b"/>')

BOOKC = ['#6be2c7', '#b5a6ff', '#ff8e92', '#ffbf5b', '#3f5a9a', '#7a3a52', '#e8d4a8', '#4f8f7a', '#c8813e',
         '#5b4a9a', '#a84a5a', '#2e6a7a', '#d9b46a', '#8a5aa0']
def books(x0, x1, base, hmin, hmax, extras):
    s = []
    x = x0
    pending = sorted(extras.items())
    while x < x1:
        if pending and x >= pending[0][0] - 6:
            kind, wdt = pending.pop(0)[1]
            x += 2
            s.append(kind(x, base)); x += wdt; continue
        bw = R.choice([8, 9, 10, 11, 12, 13, 15, 17])
        if pending and x + bw > pending[0][0] - 6:
            bw = max(pending[0][0] - 6 - x, 0)
            if bw < 6:
                x = pending[0][0] - 6; continue
        if x + bw > x1: break
        bh = R.randint(hmin, hmax)
        c = R.choice(BOOKC)
        y = base - bh
        s.append(f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="1" fill="{c}"/>')
        s.append(f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="1" fill="#000" opacity="{R.uniform(0.05,0.3):.2f}"/>')
        s.append(f'<rect x="{x+bw-2}" y="{y}" width="2" height="{bh}" fill="#000" opacity="0.25"/>')
        s.append(f'<rect x="{x+1}" y="{y}" width="1.5" height="{bh}" fill="#fff" opacity="0.15"/>')
        # spine bands and a title block
        if R.random() < 0.7:
            s.append(f'<rect x="{x}" y="{y+5}" width="{bw}" height="2" fill="#ffefc9" opacity="0.45"/>')
            s.append(f'<rect x="{x}" y="{y+bh-7}" width="{bw}" height="2" fill="#ffefc9" opacity="0.45"/>')
        if R.random() < 0.6:
            s.append(f'<rect x="{x+2}" y="{y+12}" width="{bw-4}" height="{R.randint(8,16)}" rx="1" fill="#12162c" opacity="0.35"/>')
        x += bw + R.choice([0, 0, 1])
    return '\n'.join(s)

def stack(x, base):
    s = []
    y = base
    for i, (bw, c) in enumerate([(40, '#3f5a9a'), (36, '#ffbf5b'), (42, '#7a3a52'), (34, '#6be2c7')]):
        h = 7
        y -= h
        off = [0, 3, -1, 4][i]
        s.append(f'<rect x="{x+off}" y="{y}" width="{bw}" height="{h}" rx="1" fill="{c}"/>')
        s.append(f'<rect x="{x+off}" y="{y+h-2}" width="{bw}" height="2" fill="#000" opacity="0.25"/>')
        s.append(f'<rect x="{x+off+bw-6}" y="{y}" width="6" height="{h}" fill="#ffefc9" opacity="0.5"/>')
    return '\n'.join(s)

def trophy(x, base):
    return f'''<path d="M{x+6} {base-30} l20 0 q0 16 -10 18 q-10 -2 -10 -18z" fill="#ffc069"/>
<path d="M{x+6} {base-27} q-7 1 -5 7 q2 4 7 3 M{x+26} {base-27} q7 1 5 7 q-2 4 -7 3" stroke="#e09a40" stroke-width="2" fill="none"/>
<rect x="{x+14}" y="{base-12}" width="4" height="6" fill="#e09a40"/>
<rect x="{x+9}" y="{base-6}" width="14" height="6" rx="1" fill="#5a3a2c"/>
<rect x="{x+10}" y="{base-28}" width="3" height="12" fill="#fff3c0" opacity="0.6"/>'''

def globe(x, base):
    return f'''<rect x="{x+8}" y="{base-4}" width="18" height="4" rx="1" fill="#5a3a2c"/>
<rect x="{x+16}" y="{base-10}" width="2" height="7" fill="#8a6a4a"/>
<circle cx="{x+17}" cy="{base-26}" r="16" fill="#3f7fa8"/>
<path d="M{x+7} {base-34} q6 -4 10 2 q4 8 -2 12 q-6 2 -8 -6z M{x+20} {base-20} q6 -6 10 0 q0 8 -6 10z" fill="#6be2c7" opacity="0.85"/>
<circle cx="{x+17}" cy="{base-26}" r="16" fill="none" stroke="#c8a060" stroke-width="1.5"/>
<circle cx="{x+12}" cy="{base-32}" r="5" fill="#fff" opacity="0.15"/>'''

def plant(x, base):
    return f'''<path d="M{x+4} {base-14} l24 0 l-3 14 l-18 0z" fill="#ff8e92"/>
<rect x="{x+3}" y="{base-16}" width="26" height="4" rx="1" fill="#ffa8aa"/>
<g fill="#5c9c75">
  <ellipse cx="{x+10}" cy="{base-20}" rx="6" ry="3.5" transform="rotate(-30 {x+10} {base-20})"/>
  <ellipse cx="{x+22}" cy="{base-22}" rx="6" ry="3.5" transform="rotate(25 {x+22} {base-22})"/>
  <ellipse cx="{x+16}" cy="{base-27}" rx="4" ry="6"/>
</g>
<path d="M{x+26} {base-10} q8 10 4 26 q-2 10 2 22" stroke="#4f8a62" stroke-width="1.5" fill="none"/>
<g fill="#6aae80">
  <ellipse cx="{x+31}" cy="{base+4}" rx="4" ry="2.5" transform="rotate(40 {x+31} {base+4})"/>
  <ellipse cx="{x+29}" cy="{base+14}" rx="4" ry="2.5" transform="rotate(-30 {x+29} {base+14})"/>
  <ellipse cx="{x+33}" cy="{base+24}" rx="4" ry="2.5" transform="rotate(30 {x+33} {base+24})"/>
</g>'''

w(books(10, 356, 160, 36, 56, {120: (stack, 48), 246: (trophy, 32), 306: (globe, 36)}))
w(books(10, 356, 232, 40, 60, {70: (lambda x, b: f'<rect x="{x}" y="{b-46}" width="30" height="46" rx="2" fill="#ffefc9" transform="rotate(-12 {x} {b})"/>'
                                    f'<rect x="{x+2}" y="{b-44}" width="26" height="10" fill="#ff8e92" transform="rotate(-12 {x} {b})"/>', 38),
                                 316: (plant, 40)}))
# shelf boards
w('''<rect x="0" y="90" width="365" height="8" fill="#6b4432"/>
<rect x="0" y="90" width="365" height="2" fill="#9a6a4a"/>
<rect x="0" y="160" width="365" height="8" fill="#6b4432"/>
<rect x="0" y="160" width="365" height="2" fill="#a87450"/>
<rect x="0" y="232" width="365" height="10" fill="#6b4432"/>
<rect x="0" y="232" width="365" height="2" fill="#b07a52"/>
<rect x="0" y="240" width="365" height="2" fill="#3a2218"/>
<rect x="0" y="90" width="8" height="152" fill="#5a3828"/>
<rect x="357" y="90" width="8" height="152" fill="#5a3828"/>
<rect x="357" y="90" width="2" height="152" fill="#8a5a3e"/>''')
# medal hanging from the shelf
w('''<path d="M36 242 l8 20 l8 -20" fill="#6be2c7"/>
<path d="M40 242 l4 12 l4 -12" fill="#b5a6ff"/>
<circle cx="44" cy="268" r="8" fill="#ffc069"/>
<circle cx="44" cy="268" r="5" fill="none" stroke="#d08a30" stroke-width="1.5"/>
<circle cx="42" cy="266" r="2" fill="#fff5c0" opacity="0.7"/>''')

# ---------------------------------------------------------------- cork board with notes
w('''<!-- A small cork board above the lecture notes -->
<rect x="72" y="262" width="98" height="62" fill="#0c0710" opacity="0.4" filter="url(#blur2)"/>
<rect x="68" y="258" width="98" height="62" fill="#5a3a2a"/>
<rect x="71" y="261" width="92" height="56" fill="url(#cork)"/>
<rect x="76" y="266" width="34" height="26" fill="#ffefc9" transform="rotate(-4 93 279)"/>
<path d="M80 273 l24 -1.5 M80 278 l22 -1.5 M80 283 l18 -1" stroke="#5a4a7a" stroke-width="1" opacity="0.6"/>
<rect x="118" y="266" width="22" height="22" fill="#ffc069" transform="rotate(5 129 277)"/>
<rect x="120" y="292" width="36" height="20" fill="#b5a6ff" transform="rotate(-3 138 302)"/>
<rect x="86" y="296" width="24" height="18" fill="#ff8e92" transform="rotate(6 98 305)"/>
<circle cx="93" cy="267" r="2" fill="#e0505c"/><circle cx="129" cy="267" r="2" fill="#3fa894"/>
<circle cx="138" cy="293" r="2" fill="#ffbf5b"/><circle cx="98" cy="297" r="2" fill="#3f5a9a"/>''')

# ---------------------------------------------------------------- lamp
w('''<!-- Desk lamp clamped to the shelf, lighting the mug and the desk -->
<path d="M400 276 L452 276 L500 420 L330 420z" fill="url(#lampCone)"/>
<rect x="350" y="234" width="14" height="12" rx="2" fill="#3a2a30"/>
<path d="M358 236 L392 198 L426 250" stroke="#3a2a30" stroke-width="5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M358 236 L392 198 L426 250" stroke="#8a6a6a" stroke-width="1.5" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.6"/>
<circle cx="392" cy="198" r="4" fill="#5a4048"/>
<path d="M404 250 q22 -10 44 0 l8 26 l-60 0z" fill="url(#shade)"/>
<ellipse cx="426" cy="276" rx="30" ry="5" fill="#fff2c8"/>
<ellipse cx="426" cy="278" rx="44" ry="14" fill="#ffe2a0" opacity="0.45" filter="url(#blur8)"/>
<rect x="420" y="244" width="12" height="8" rx="3" fill="#c77a40"/>''')

# warm light layer over the left half
w('<rect width="1280" height="560" fill="url(#lampLight)"/>')

# ---------------------------------------------------------------- desk
w('<!-- Desk: the top runs from y 383 (back) to 418 (front); the cups stand at its back half -->')
w('<rect x="0" y="430" width="486" height="126" fill="url(#underDesk)"/>')
# PC tower under the desk
w('''<rect x="298" y="452" width="56" height="104" rx="3" fill="#1a1d34"/>
<rect x="298" y="452" width="56" height="3" fill="#3a4066"/>
<rect x="306" y="464" width="40" height="2" fill="#2c3152"/><rect x="306" y="470" width="40" height="2" fill="#2c3152"/>
<rect x="306" y="476" width="40" height="2" fill="#2c3152"/>
<circle cx="326" cy="500" r="4" fill="#2c3152"/><circle cx="326" cy="500" r="1.6" fill="#6be2c7"/>
<circle cx="326" cy="500" r="7" fill="#6be2c7" opacity="0.25" filter="url(#blur2)"/>''')
# right leg
w('<rect x="452" y="430" width="18" height="126" fill="#4a2c22"/><rect x="452" y="430" width="3" height="126" fill="#7a4e38" opacity="0.6"/>')
# backpack leaning on the leg
w('''<g>
  <ellipse cx="508" cy="556" rx="38" ry="6" fill="#0a060d" opacity="0.5" filter="url(#blur2)"/>
  <path d="M476 556 q-4 -60 14 -76 q18 -12 36 0 q16 14 12 76z" fill="#2f8f80"/>
  <path d="M482 556 q0 -36 26 -38 q26 2 26 38z" fill="#3fa894"/>
  <rect x="494" y="522" width="28" height="4" rx="2" fill="#ffbf5b"/>
  <path d="M494 482 q14 -16 28 0" stroke="#235e55" stroke-width="4" fill="none"/>
  <rect x="500" y="490" width="16" height="10" rx="2" fill="#ff8e92"/>
</g>''')
# drawer pedestal
w('''<rect x="8" y="430" width="144" height="126" fill="#5d3a2c"/>
<rect x="14" y="436" width="132" height="52" rx="2" fill="#6d4433"/>
<rect x="14" y="494" width="132" height="56" rx="2" fill="#6d4433"/>
<rect x="14" y="436" width="132" height="2" fill="#9a6a4c" opacity="0.7"/>
<rect x="14" y="494" width="132" height="2" fill="#9a6a4c" opacity="0.7"/>
<rect x="66" y="458" width="28" height="5" rx="2.5" fill="#ffc069"/>
<rect x="66" y="518" width="28" height="5" rx="2.5" fill="#ffc069"/>
<rect x="8" y="430" width="144" height="126" fill="#000" opacity="0.25"/>''')
# desk top
w('''<path d="M0 383 L478 383 L486 418 L0 418z" fill="url(#deskTop)"/>
<path d="M0 383 L478 383 L486 418 L0 418z" fill="url(#deskPool)"/>
<path d="M0 392 L480 392 M0 401 L482 401 M0 410 L484 410" stroke="#3a2018" stroke-width="0.8" opacity="0.25"/>
<path d="M40 396 q60 -2 120 1 M220 406 q80 -3 160 0" stroke="#b07a52" stroke-width="0.8" opacity="0.35" fill="none"/>
<rect x="0" y="418" width="487" height="12" fill="#4a2a20"/>
<rect x="0" y="418" width="487" height="1.5" fill="#c08a60" opacity="0.8"/>
<rect x="0" y="428" width="487" height="2" fill="#1e0f10" opacity="0.6"/>
<rect x="0" y="383" width="478" height="1.5" fill="#2a1610" opacity="0.6"/>''')

# ---------------------------------------------------------------- lecture notes on their wall shelf
w('''<!-- Lecture notes (0,327,165,185): a stack of notebooks on a small shelf over the back of the desk, so the
     desk below stays bare for the cups; sheets hang over the desk's front edge -->
<rect x="4" y="369" width="160" height="7" fill="#1a0c10" opacity="0.45" filter="url(#blur2)"/>
<path d="M10 370 l8 0 l-8 8z M150 370 l8 0 l0 8z" fill="#4a2c22"/>
<rect x="2" y="364" width="162" height="6" rx="1" fill="#7a4a34"/>
<rect x="2" y="364" width="162" height="1.5" fill="#b07a52" opacity="0.8"/>
<rect x="2" y="369" width="162" height="1" fill="#2a1610" opacity="0.6"/>''')
nb = [(10, 356, 140, 8, '#3f5a9a'), (14, 349, 132, 7, '#ff8e92'), (8, 342, 138, 7, '#e8d4a8'), (18, 336, 124, 6, '#6be2c7'),
      (12, 330, 134, 6, '#b5a6ff')]
for x, y, bw, h, c in nb:
    w(f'<rect x="{x}" y="{y}" width="{bw}" height="{h}" rx="1.5" fill="{c}"/>')
    w(f'<rect x="{x}" y="{y+h-2}" width="{bw}" height="2" fill="#000" opacity="0.25"/>')
    w(f'<rect x="{x+bw-10}" y="{y+1}" width="8" height="{h-3}" fill="#fff" opacity="0.35"/>')
    # spiral rings on the spine side
    for k in range(x + 6, x + bw - 14, 8):
        w(f'<rect x="{k}" y="{y+2}" width="2" height="{h-4}" fill="#12162c" opacity="0.3"/>')
w('''<rect x="28" y="330" width="90" height="2" fill="#ffffff" opacity="0.5"/>
<rect x="52" y="329" width="10" height="10" fill="#ffc069" transform="rotate(-8 57 334)"/>
<rect x="130" y="338" width="12" height="8" fill="#ff8e92"/>
<path d="M36 327 L110 325" stroke="#ffbf5b" stroke-width="3" stroke-linecap="round"/>
<path d="M110 325 L116 324.8" stroke="#3f2427" stroke-width="3" stroke-linecap="round"/>
<path d="M36 327 L40 326.9" stroke="#ff8e92" stroke-width="3" stroke-linecap="round"/>
<!-- loose sheets hanging over the front edge -->
<g transform="rotate(4 60 420)">
  <path d="M30 414 L96 414 L94 470 Q62 476 32 468z" fill="#f6e6c6"/>
  <path d="M38 424 l48 0 M38 431 l52 0 M38 438 l44 0 M38 445 l50 0 M38 452 l36 0 M38 459 l46 0" stroke="#6a5a9a" stroke-width="1" opacity="0.6"/>
  <path d="M30 414 L96 414 L96 418 L30 418z" fill="#000" opacity="0.12"/>
</g>
<g transform="rotate(-7 120 420)">
  <path d="M100 414 L150 414 L148 458 Q124 462 102 456z" fill="#ece0c8"/>
  <path d="M106 424 l36 0 M106 431 l30 0 M106 438 l38 0 M106 445 l26 0" stroke="#3fa894" stroke-width="1" opacity="0.6"/>
</g>''')

# ---------------------------------------------------------------- computer
w('''<!-- Computer (171,245,197,170): monitor with its top-right corner at (339,285), keyboard and mouse -->
<rect width="1280" height="560" fill="url(#monitorLight)"/>
<ellipse cx="266" cy="392" rx="80" ry="6" fill="#10080c" opacity="0.5" filter="url(#blur2)"/>
<rect x="259" y="370" width="14" height="19" fill="#262b48"/>
<rect x="259" y="370" width="3" height="19" fill="#4a5080" opacity="0.6"/>
<ellipse cx="266" cy="390" rx="28" ry="4.5" fill="#2e3456"/>
<ellipse cx="266" cy="389" rx="24" ry="2.5" fill="#454c7a" opacity="0.6"/>
<rect x="188" y="281" width="156" height="94" rx="4" fill="#7fd8e0" opacity="0.25" filter="url(#blur8)"/>
<rect x="190" y="283" width="151" height="89" rx="3" fill="#14172b"/>
<rect x="190" y="283" width="151" height="1.5" fill="#4a5080" opacity="0.7"/>
<rect x="196" y="289" width="139" height="75" fill="url(#screen)"/>
<g clip-path="url(#screenClip)">
  <rect x="196" y="289" width="139" height="7" fill="#2c3466"/>
  <rect x="199" y="291" width="22" height="3" rx="1" fill="#6be2c7" opacity="0.8"/>
  <rect x="224" y="291" width="18" height="3" rx="1" fill="#8a90c0" opacity="0.5"/>
  <circle cx="330" cy="292.5" r="1.3" fill="#ff8e92"/><circle cx="325" cy="292.5" r="1.3" fill="#ffc069"/>
  <rect x="196" y="296" width="11" height="68" fill="#1a2046"/>''')
code = [(0, 30, TEAL), (0, 22, LAV), (6, 40, PAPER), (6, 28, AMBER), (12, 50, PAPER), (12, 18, CORAL), (6, 12, LAV),
        (6, 36, PAPER), (6, 24, TEAL), (0, 8, LAV), (0, 0, None), (0, 26, TEAL), (6, 44, PAPER), (6, 30, AMBER)]
y = 299
for i, (ind, ln, c) in enumerate(code):
    w(f'<rect x="199" y="{y}" width="5" height="2" fill="#5a6094" opacity="0.7"/>')
    if c:
        w(f'<rect x="{211+ind}" y="{y}" width="{ln}" height="2.4" rx="1" fill="{c}" opacity="0.85"/>')
        if ln > 20 and i % 3 == 0:
            w(f'<rect x="{211+ind+ln+3}" y="{y}" width="{ln//2}" height="2.4" rx="1" fill="{LAV}" opacity="0.55"/>')
    y += 4.6
w('''  <rect x="212" y="335" width="1.5" height="5" fill="#ffefc9">
  </rect>
  <rect x="290" y="300" width="40" height="58" rx="2" fill="#262d5c" opacity="0.9"/>
  <rect x="293" y="304" width="28" height="3" rx="1.5" fill="#ffbf5b" opacity="0.8"/>
  <rect x="293" y="311" width="34" height="2" rx="1" fill="#b5a6ff" opacity="0.6"/>
  <rect x="293" y="316" width="24" height="2" rx="1" fill="#b5a6ff" opacity="0.6"/>
  <rect x="293" y="323" width="30" height="3" rx="1.5" fill="#6be2c7" opacity="0.7"/>
  <rect x="293" y="330" width="33" height="2" rx="1" fill="#b5a6ff" opacity="0.6"/>
  <rect x="293" y="335" width="20" height="2" rx="1" fill="#b5a6ff" opacity="0.6"/>
  <rect x="293" y="342" width="28" height="3" rx="1.5" fill="#ff8e92" opacity="0.7"/>
  <rect x="293" y="349" width="30" height="2" rx="1" fill="#b5a6ff" opacity="0.6"/>
  <path d="M196 289 l40 0 l-26 75 l-14 0z" fill="#ffffff" opacity="0.04"/>
</g>
<rect x="262" y="366" width="8" height="2" rx="1" fill="#4a5080"/>
<circle cx="333" cy="368" r="1" fill="#6be2c7"/>
<rect x="257" y="277" width="18" height="7" rx="2" fill="#1a1d34"/>
<circle cx="266" cy="280.5" r="1.6" fill="#3a4066"/>
<rect x="180" y="296" width="16" height="16" fill="#ffc069" transform="rotate(-8 188 304)"/>
<path d="M183 301 l9 -1 M183 305 l7 -1" stroke="#8a5a34" stroke-width="0.9" transform="rotate(-8 188 304)"/>''')
# keyboard
w('<ellipse cx="266" cy="413" rx="74" ry="4" fill="#10080c" opacity="0.45" filter="url(#blur2)"/>')
w('<path d="M202 397 L330 397 L335 412 L197 412z" fill="#23284a"/>')
w('<path d="M197 412 L335 412 L335 414 L197 414z" fill="#151830"/>')
for r in range(3):
    y = 399 + r * 4.2
    inset = 5.2 - r * 1.6
    x0 = 203 - r * 1.6; x1 = 329 + r * 1.6
    n = 16
    kw = (x1 - x0) / n
    for k in range(n):
        c = '#4a5288'
        if r == 1 and k in (2, 3, 4): c = '#6be2c7'
        if r == 2 and 5 <= k <= 10:
            if k == 5:
                w(f'<rect x="{x0+k*kw+0.4:.1f}" y="{y:.1f}" width="{kw*6-0.8:.1f}" height="3.2" rx="0.6" fill="{c}"/>')
            continue
        w(f'<rect x="{x0+k*kw+0.4:.1f}" y="{y:.1f}" width="{kw-0.8:.1f}" height="3.2" rx="0.6" fill="{c}"/>')
w('<path d="M202 397 L330 397 L331 399 L201 399z" fill="#7fd8e0" opacity="0.25"/>')
# mouse and pad
w('''<path d="M340 399 L366 399 L368 414 L340 414z" fill="#3a2440"/>
<ellipse cx="354" cy="406" rx="6" ry="5" fill="#2c3152"/>
<ellipse cx="353" cy="404" rx="3" ry="2" fill="#5a6094" opacity="0.7"/>
<path d="M354 401 q6 -10 -4 -14 q-14 -4 -22 -14" stroke="#14172b" stroke-width="1.2" fill="none"/>''')

# ---------------------------------------------------------------- mug
w('''<!-- Mug (369,324,88,89): coffee with steam, under the lamp -->
<ellipse cx="412" cy="410" rx="40" ry="5" fill="#1a0c10" opacity="0.55" filter="url(#blur2)"/>
<path d="M438 362 q22 -2 20 18 q-2 18 -22 16" stroke="#2f8f80" stroke-width="8" fill="none"/>
<path d="M438 362 q22 -2 20 18 q-2 18 -22 16" stroke="#6be2c7" stroke-width="3" fill="none" opacity="0.7"/>
<path d="M382 350 L440 350 L437 402 Q411 414 385 402z" fill="url(#mugBody)"/>
<path d="M386 396 Q411 406 436 396 L437 402 Q411 414 385 402z" fill="#1f6a5e" opacity="0.5"/>
<g fill="#ffefc9" opacity="0.9">
  <path d="M411 364 l0 24 M399 376 l24 0 M402 367 l18 18 M420 367 l-18 18" stroke="#ffefc9" stroke-width="2.2" stroke-linecap="round"/>
  <circle cx="411" cy="376" r="3"/>
</g>
<ellipse cx="411" cy="350" rx="29" ry="6" fill="#8ff0da"/>
<ellipse cx="411" cy="351" rx="25" ry="4.2" fill="#3a2218"/>
<ellipse cx="406" cy="350" rx="10" ry="1.4" fill="#8a5a40" opacity="0.7"/>
<rect x="426" y="356" width="5" height="40" rx="2.5" fill="#ffffff" opacity="0.28"/>
<g stroke="#fff4e0" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.35" filter="url(#blur2)">
  <path d="M402 344 q-8 -8 0 -14 q7 -6 0 -12"/>
  <path d="M418 342 q8 -8 0 -14 q-6 -6 2 -10"/>
</g>''')

# ---------------------------------------------------------------- final light and vignette
w('<rect width="1280" height="720" fill="url(#vignette)"/>')
w('</svg>')
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'room.svg'), 'w').write('\n'.join(out) + '\n')
print(len('\n'.join(out)))

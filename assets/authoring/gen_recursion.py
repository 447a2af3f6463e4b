#!/usr/bin/python3
import os
import random, math
R = random.Random(42)
out = []
def w(s): out.append(s)

SX, SY, SW, SH = 680, 124, 528, 297   # the monitor's screen, 16:9, in scene units
SC = SW / 1280

w(f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- Korvalis: the recursion ending. The desk seen up close: the monitor on the right shows this very
     picture, which shows it again, and again. The scene is drawn once (#scene) in units of 1280 x 720 and
     nested into its own screen ({SX}, {SY}, {SW} x {SH}, scale {SC:.4f}); the results list covers the left side,
     so the tunnel of screens is on the right. The build renders it at 1920 x 1080. -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1280" height="720" viewBox="0 0 1280 720">
<defs>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#1e1426"/>
    <stop offset="0.5" stop-color="#46293f"/>
    <stop offset="1" stop-color="#3a2231"/>
  </linearGradient>
  <linearGradient id="sky" x1="0" y1="70" x2="0" y2="400" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#0f1430"/>
    <stop offset="0.5" stop-color="#1d2346"/>
    <stop offset="0.82" stop-color="#3a2d55"/>
    <stop offset="1" stop-color="#7a4a62"/>
  </linearGradient>
  <radialGradient id="lampLight" cx="610" cy="470" r="520" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffb86a" stop-opacity="0.5"/>
    <stop offset="0.4" stop-color="#e8945a" stop-opacity="0.22"/>
    <stop offset="1" stop-color="#e8945a" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="monitorGlow" cx="944" cy="280" r="460" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#7fd8e0" stop-opacity="0.35"/>
    <stop offset="1" stop-color="#7fd8e0" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="desk" x1="0" y1="540" x2="0" y2="720" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#5e3a2c"/>
    <stop offset="1" stop-color="#97603f"/>
  </linearGradient>
  <radialGradient id="deskPool" cx="620" cy="600" r="360" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffc27a" stop-opacity="0.5"/>
    <stop offset="1" stop-color="#ffc27a" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="curtain" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#3f3270"/>
    <stop offset="0.4" stop-color="#6b5aa6"/>
    <stop offset="1" stop-color="#3f3270"/>
  </linearGradient>
  <linearGradient id="mugBody" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#2f8f80"/>
    <stop offset="0.55" stop-color="#6be2c7"/>
    <stop offset="0.8" stop-color="#9af0dc"/>
    <stop offset="1" stop-color="#4cb8a2"/>
  </linearGradient>
  <linearGradient id="shade" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#b8693a"/>
    <stop offset="0.5" stop-color="#ffbf5b"/>
    <stop offset="1" stop-color="#c77a40"/>
  </linearGradient>
  <linearGradient id="lampCone" x1="0" y1="380" x2="0" y2="620" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ffe2a6" stop-opacity="0.32"/>
    <stop offset="1" stop-color="#ffe2a6" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="bezel" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#23284a"/>
    <stop offset="1" stop-color="#14172b"/>
  </linearGradient>
  <radialGradient id="screenVignette" cx="0.5" cy="0.5" r="0.75">
    <stop offset="0.6" stop-color="#0a0c1c" stop-opacity="0"/>
    <stop offset="1" stop-color="#0a0c1c" stop-opacity="0.45"/>
  </radialGradient>
  <radialGradient id="vignette" cx="640" cy="360" r="800" gradientUnits="userSpaceOnUse">
    <stop offset="0.55" stop-color="#0c0a18" stop-opacity="0"/>
    <stop offset="1" stop-color="#0c0a18" stop-opacity="0.55"/>
  </radialGradient>
  <radialGradient id="moonHalo" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#fff1cf" stop-opacity="0.4"/>
    <stop offset="1" stop-color="#fff1cf" stop-opacity="0"/>
  </radialGradient>
  <filter id="blur3" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
  <filter id="blur10" x="-40%" y="-40%" width="180%" height="180%"><feGaussianBlur stdDeviation="10"/></filter>
  <clipPath id="glassClip"><rect x="70" y="70" width="480" height="330"/></clipPath>
''')

# ---- the scene
w('  <g id="scene">')
w('''    <rect width="1280" height="720" fill="url(#wall)"/>
    <rect width="1280" height="720" fill="url(#monitorGlow)"/>
    <!-- window with the night city -->
    <rect x="56" y="56" width="508" height="358" fill="#b3a08c"/>
    <g clip-path="url(#glassClip)">
      <rect x="70" y="70" width="480" height="330" fill="url(#sky)"/>
      <circle cx="460" cy="130" r="22" fill="#fff3d6"/>
      <circle cx="460" cy="130" r="70" fill="url(#moonHalo)"/>''')
for _ in range(30):
    w(f'      <circle cx="{R.uniform(75,545):.1f}" cy="{R.uniform(75,250):.1f}" r="{R.choice([1,1.3,1.6])}" fill="#ffefc9" opacity="{R.uniform(0.4,0.8):.2f}"/>')
x = 70
while x < 550:
    bw = R.randint(36, 70); bh = R.randint(70, 170)
    y = 400 - bh
    w(f'      <rect x="{x}" y="{y}" width="{bw}" height="{bh}" fill="{R.choice(["#1e1c3c", "#211e40", "#1a1934"])}"/>')
    w(f'      <rect x="{x-1}" y="{y-4}" width="{bw+2}" height="5" rx="2" fill="#e8e4f6"/>')
    for wx in range(x + 5, x + bw - 8, 11):
        for wy in range(y + 10, 396, 13):
            if R.random() < 0.35:
                w(f'      <rect x="{wx}" y="{wy}" width="6" height="7" fill="{R.choice(["#ffc069", "#ffbf5b", "#ffd99a"])}" opacity="{R.uniform(0.7,1):.2f}"/>')
    x += bw + R.randint(2, 10)
for _ in range(90):
    w(f'      <rect x="{R.uniform(72,546):.1f}" y="{R.uniform(72,396):.1f}" width="{R.choice([3,4])}" height="{R.choice([3,4])}" fill="#ffffff" opacity="0.7"/>')
w('''      <rect x="70" y="360" width="480" height="40" fill="#ff9e6e" opacity="0.12"/>
    </g>
    <rect x="306" y="70" width="9" height="330" fill="#bba792"/>
    <rect x="70" y="170" width="236" height="8" fill="#bba792"/>
    <rect x="40" y="404" width="540" height="22" fill="#e4cfb4"/>
    <rect x="40" y="420" width="540" height="10" fill="#a79387"/>
    <!-- curtains -->
    <path d="M20 40 L84 40 Q76 200 58 260 Q72 330 82 440 L20 440z" fill="url(#curtain)"/>
    <path d="M540 40 L606 40 L606 440 L544 440 Q552 330 568 260 Q548 200 540 40z" fill="url(#curtain)"/>
    <rect x="10" y="32" width="610" height="7" rx="3" fill="#6b4432"/>''')
# garland
pts = []
for L in range(4):
    for i in range(9):
        t = i / 8
        pts.append((20 + (600 / 4) * (L + t), 44 + 22 * math.sin(math.pi * t)))
d = 'M' + ' '.join(f'{x:.1f} {y:.1f}' for x, y in pts)
w(f'    <path d="{d}" fill="none" stroke="#1a1220" stroke-width="1.5"/>')
cols = ['#ffc069', '#ff8e92', '#6be2c7', '#b5a6ff', '#ffbf5b']
for k, (x, y) in enumerate(pts[1::3]):
    c = cols[k % 5]
    w(f'    <circle cx="{x:.1f}" cy="{y+4:.1f}" r="12" fill="{c}" opacity="0.25" filter="url(#blur3)"/>')
    w(f'    <ellipse cx="{x:.1f}" cy="{y+4:.1f}" rx="3" ry="4" fill="{c}"/>')
# poster on the right wall, partly seen
w('''    <rect x="1236" y="120" width="60" height="170" fill="#141a3a"/>
    <circle cx="1262" cy="200" r="28" fill="#ffbf5b"/>
    <rect x="1236" y="262" width="60" height="28" fill="#ff8e92"/>
    <!-- lamp on the desk -->
    <path d="M520 380 L640 380 L760 640 L400 640z" fill="url(#lampCone)"/>
    <rect x="560" y="546" width="60" height="10" rx="4" fill="#3a2a30"/>
    <path d="M590 548 L548 448 L584 372" stroke="#3a2a30" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
    <circle cx="548" cy="448" r="6" fill="#5a4048"/>
    <path d="M546 378 q40 -22 80 0 l14 34 l-108 0z" fill="url(#shade)"/>
    <ellipse cx="586" cy="412" rx="54" ry="7" fill="#fff2c8"/>
    <ellipse cx="586" cy="416" rx="70" ry="20" fill="#ffe2a0" opacity="0.4" filter="url(#blur10)"/>
    <rect width="1280" height="720" fill="url(#lampLight)"/>
    <!-- desk -->
    <path d="M0 548 L1280 548 L1280 720 L0 720z" fill="url(#desk)"/>
    <path d="M0 548 L1280 548 L1280 720 L0 720z" fill="url(#deskPool)"/>
    <rect x="0" y="548" width="1280" height="3" fill="#2a1610" opacity="0.6"/>
    <path d="M0 600 q300 -6 640 0 t640 2 M0 660 q400 -8 800 -2 t480 4" stroke="#b07a52" stroke-width="1.5" opacity="0.3" fill="none"/>
    <!-- notebooks -->
    <rect x="120" y="556" width="260" height="16" rx="3" fill="#3f5a9a"/>
    <rect x="130" y="540" width="246" height="16" rx="3" fill="#ff8e92"/>
    <rect x="124" y="526" width="250" height="14" rx="3" fill="#e8d4a8"/>
    <rect x="136" y="512" width="232" height="14" rx="3" fill="#6be2c7"/>
    <rect x="126" y="500" width="244" height="12" rx="3" fill="#b5a6ff"/>
    <path d="M150 492 L330 480" stroke="#ffbf5b" stroke-width="7" stroke-linecap="round"/>
    <!-- the little cups -->''')
for i in range(6):
    c = '#6be2c7' if i % 2 else '#ff8e92'
    w(f'    <rect x="{410 + i * 26}" y="{528}" width="18" height="26" rx="6" fill="{c}"/><rect x="{410 + i * 26}" y="528" width="18" height="5" rx="2" fill="#ffefc9"/>')
w('''    <!-- the mug -->
    <ellipse cx="686" cy="632" rx="62" ry="8" fill="#1a0c10" opacity="0.5" filter="url(#blur3)"/>
    <path d="M718 566 q36 -4 34 30 q-2 28 -36 26" stroke="#2f8f80" stroke-width="13" fill="none"/>
    <path d="M642 548 L730 548 L726 622 Q686 640 646 622z" fill="url(#mugBody)"/>
    <path d="M686 566 l0 40 M666 586 l40 0 M671 571 l30 30 M701 571 l-30 30" stroke="#ffefc9" stroke-width="3.5" stroke-linecap="round"/>
    <ellipse cx="686" cy="548" rx="44" ry="9" fill="#8ff0da"/>
    <ellipse cx="686" cy="549" rx="38" ry="6.5" fill="#3a2218"/>
    <g stroke="#fff4e0" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.3" filter="url(#blur3)">
      <path d="M672 536 q-12 -14 0 -24 q11 -10 0 -22"/>
      <path d="M700 532 q12 -12 0 -24 q-10 -10 2 -18"/>
    </g>
    <!-- keyboard -->
    <ellipse cx="980" cy="650" rx="210" ry="10" fill="#10080c" opacity="0.45" filter="url(#blur3)"/>
    <path d="M800 600 L1160 600 L1180 648 L780 648z" fill="#23284a"/>
    <path d="M780 648 L1180 648 L1180 654 L780 654z" fill="#151830"/>''')
for r in range(4):
    y = 605 + r * 10.5
    x0 = 808 - r * 4.5; x1 = 1152 + r * 4.5
    n = 18
    kw = (x1 - x0) / n
    for k in range(n):
        c = '#4a5288'
        if r == 1 and k in (2, 3, 4):
            c = '#6be2c7'
        w(f'    <rect x="{x0 + k * kw + 1:.1f}" y="{y:.1f}" width="{kw - 2:.1f}" height="8" rx="1.5" fill="{c}"/>')
w('''    <path d="M1200 610 L1260 610 L1266 660 L1196 660z" fill="#3a2440"/>
    <ellipse cx="1230" cy="632" rx="14" ry="11" fill="#2c3152"/>
    <!-- the monitor -->
    <ellipse cx="944" cy="566" rx="150" ry="12" fill="#10080c" opacity="0.5" filter="url(#blur3)"/>
    <rect x="924" y="446" width="40" height="108" fill="#262b48"/>
    <rect x="924" y="446" width="8" height="108" fill="#4a5080" opacity="0.5"/>
    <ellipse cx="944" cy="560" rx="96" ry="13" fill="#2e3456"/>
    <ellipse cx="944" cy="557" rx="84" ry="7" fill="#454c7a" opacity="0.6"/>
    <rect x="658" y="102" width="572" height="356" rx="12" fill="#7fd8e0" opacity="0.25" filter="url(#blur10)"/>
    <rect x="664" y="108" width="560" height="344" rx="10" fill="url(#bezel)"/>
    <rect x="664" y="108" width="560" height="3" rx="1.5" fill="#4a5080" opacity="0.7"/>
    <rect x="674" y="118" width="540" height="309" rx="3" fill="#0c0f22"/>
    <rect x="680" y="124" width="528" height="297" fill="#161b38"/>
    <rect x="934" y="434" width="20" height="5" rx="2.5" fill="#4a5080"/>
    <circle cx="1204" cy="437" r="2.5" fill="#6be2c7"/>
    <rect x="920" y="96" width="48" height="14" rx="4" fill="#1a1d34"/>
    <circle cx="944" cy="103" r="3.5" fill="#3a4066"/>
    <rect x="640" y="330" width="44" height="44" fill="#ffc069" transform="rotate(-8 662 352)"/>
    <path d="M648 344 l26 -3 M648 354 l20 -3 M648 364 l24 -3" stroke="#8a5a34" stroke-width="2" transform="rotate(-8 662 352)"/>
    <rect width="1280" height="720" fill="url(#vignette)"/>
  </g>''')

# glass overlay drawn in front of every nested screen
w(f'''  <g id="glass">
    <rect x="{SX}" y="{SY}" width="{SW}" height="{SH}" fill="url(#screenVignette)"/>
    <path d="M{SX} {SY} l{SW*0.28:.1f} 0 l-{SW*0.14:.1f} {SH} l-{SW*0.14:.1f} 0z" fill="#ffffff" opacity="0.035"/>
    <rect x="{SX}" y="{SY}" width="{SW}" height="{SH}" fill="none" stroke="#6be2c7" stroke-opacity="0.25" stroke-width="2"/>
  </g>
</defs>''')

# ---- nesting: each level is the scene drawn into the previous level's screen
LEVELS = 8
w('<use xlink:href="#scene"/>')
for i in range(LEVELS):
    w('  ' * i + f'<g transform="translate({SX} {SY}) scale({SC:.6f})">')
    w('  ' * (i + 1) + '<use xlink:href="#scene"/>')
for i in reversed(range(LEVELS)):
    w('  ' * (i + 1) + '<use xlink:href="#glass"/>')
    w('  ' * i + '</g>')
w('<use xlink:href="#glass"/>')
w('</svg>')
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'ending_recursion.svg'), 'w').write('\n'.join(out) + '\n')

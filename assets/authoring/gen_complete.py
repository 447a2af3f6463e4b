import os
import sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from px import Pix, outlined
from people import person, thick

p = Pix('complete', seed=2812)
rng = p.rng

p.comment('Night sky with fireworks')
bands = [('ink', 50), ('night', 50), ('navy', 50), ('dlav', 60)]
y = 0
for i, (col, hgt) in enumerate(bands):
    p.rect(0, y, 480, hgt, col)
    if i + 1 < len(bands):
        p.dither(0, y + hgt - 6, 480, 6, bands[i + 1][0])
    y += hgt
for _ in range(50):
    p.px(rng.randrange(480), rng.randrange(130), rng.choice(['paper', 'lav', 'snowsh']))

def burst(cx, cy, r, c1, c2, rays=16):
    p.dither_circle(cx, cy, r // 3, c1, 'sparse')
    for k in range(rays):
        a = 2 * math.pi * k / rays + 0.2
        for t in range(4, r + 1, 2):
            x = cx + round(math.cos(a) * t); y = cy + round(math.sin(a) * t)
            p.px(x, y, c1 if t < r - 3 else c2)
        # a falling spark at the end of every other ray
        if k % 2 == 0:
            x = cx + round(math.cos(a) * (r + 3)); y = cy + round(math.sin(a) * (r + 3))
            p.rect(x, y, 2, 2, 'white')
            p.px(x, y + 3, c2); p.px(x, y + 5, c2)
    p.rect(cx - 1, cy - 1, 3, 3, 'white')

# The results list covers the middle (x 62..418 of 480) from top to bottom, so the picture tells its story in
# the two strips beside it: the tower and the fir tree on the left, the student on the right.
burst(440, 40, 22, 'amber', 'orange', 16)
burst(462, 104, 14, 'teal', 'dteal', 12)
burst(12, 24, 14, 'coral', 'dcoral', 10)
burst(300, 50, 26, 'lav', 'dlav', 14)
burst(170, 70, 18, 'teal', 'lav', 12)
# trails of rockets still going up
for (x, y0, y1, c) in ((418, 120, 86, 'amber'), (70, 110, 80, 'coral')):
    for yy in range(y1, y0, 3):
        p.px(x + (yy % 2), yy, c)
    p.rect(x, y1 - 2, 2, 2, 'white')

p.comment('Moscow skyline: a Kremlin tower with its red star among the houses')
sk = 'dplum'
x = 0
while x < 480:
    bw = rng.randint(20, 44); bh = rng.randint(24, 52)
    p.rect(x, 196 - bh, bw, bh, sk)
    p.rect(x, 196 - bh, bw, 2, 'snowsh')
    for wx in range(x + 3, x + bw - 3, 6):
        for wy in range(196 - bh + 6, 192, 7):
            if rng.random() < 0.3:
                p.rect(wx, wy, 2, 3, rng.choice(['amber', 'gold']))
    x += bw + rng.randint(0, 6)
tx = 40
p.rect(tx - 14, 120, 28, 76, sk)
p.rect(tx - 16, 116, 32, 6, sk)
p.rect(tx - 11, 96, 22, 20, sk)
p.rect(tx - 8, 82, 16, 14, sk)
p.poly([(tx - 8, 82), (tx + 8, 82), (tx + 1, 50), (tx - 1, 50)], sk)
p.rect(tx - 5, 102, 10, 10, 'paper')  # clock face
p.rect(tx, 104, 1, 4, 'ink'); p.rect(tx, 107, 3, 1, 'ink')
p.sprite(tx - 3, 42, ['...#...', '..###..', '#######', '.#####.', '..###..', '.##.##.', '.#...#.'], {'#': 'red'})
p.dither_circle(tx, 46, 9, 'red', 'sparse')
for k in range(4):
    p.rect(tx - 14 + k * 8, 116, 4, 3, 'snowsh')
p.rect(tx - 16, 114, 32, 2, 'snow')

p.comment('Snowy square')
p.rect(0, 196, 480, 74, 'snow')
p.dither(0, 196, 480, 3, 'snowsh')
p.rect(0, 214, 480, 2, 'snowsh')
p.dither(0, 216, 480, 4, 'snowsh')
p.rect(0, 250, 480, 20, 'white')
p.dither(0, 246, 480, 4, 'white')
# coloured glow of the fireworks on the snow
p.dither_poly([(380, 200), (480, 200), (480, 230), (360, 230)], 'lav', 'sparse')
p.dither_poly([(0, 200), (90, 200), (100, 230), (0, 230)], 'amber', 'sparse')
# street lamp
p.rect(182, 150, 3, 80, 'dgrey')
p.rect(177, 146, 13, 5, 'dgrey')
p.rect(179, 151, 9, 3, 'paper')
p.dither_poly([(179, 154), (188, 154), (202, 232), (166, 232)], 'amber', 'sparse')
p.ellipse(183, 232, 16, 3, 'paper')

p.comment('The New Year fir tree on the square, in front of the tower')
fx = 44
p.rect(fx - 3, 222, 6, 12, 'dwood')
for k, (w2, y0) in enumerate(((18, 196), (15, 178), (12, 160), (8, 144))):
    p.poly([(fx - w2, y0 + 28), (fx + w2, y0 + 28), (fx, y0)], 'dgreen')
    p.poly([(fx - w2 + 6, y0 + 28), (fx + w2, y0 + 28), (fx + 2, y0 + 4)], 'green')
    p.rect(fx - w2 + 2, y0 + 26, 2 * w2 - 4, 2, 'snow')
for (x, y, c) in ((fx - 8, 216, 'coral'), (fx + 7, 208, 'amber'), (fx - 3, 198, 'teal'), (fx + 5, 188, 'lav'),
                  (fx - 6, 180, 'amber'), (fx + 3, 168, 'coral'), (fx - 12, 218, 'lav'), (fx + 11, 218, 'teal'),
                  (fx, 210, 'amber'), (fx - 2, 156, 'teal')):
    p.rect(x, y, 3, 3, c); p.px(x, y, 'white')
p.sprite(fx - 3, 134, ['...#...', '..###..', '#######', '.#####.', '..###..', '.##.##.', '.#...#.'], {'#': 'red'})

p.comment('A snowman at the right edge, looking at the student')
sx = 470
p.ellipse(sx, 236, 20, 4, 'snowsh')
p.circle(sx, 220, 16, 'white')
p.circle(sx, 196, 12, 'white')
p.circle(sx, 178, 9, 'white')
p.rect(sx - 16, 220, 4, 10, 'snow'); p.rect(sx - 12, 190, 2, 10, 'snow')
p.rect(sx - 7, 166, 14, 4, 'black'); p.rect(sx - 5, 158, 10, 8, 'black')  # a hat
p.rect(sx - 5, 163, 10, 2, 'red')
p.rect(sx - 4, 176, 2, 2, 'ink'); p.rect(sx + 2, 176, 2, 2, 'ink')
p.rect(sx - 10, 181, 8, 2, 'orange'); p.rect(sx - 12, 182, 3, 1, 'orange')  # carrot nose, towards the student
p.rect(sx - 3, 184, 6, 1, 'ink')
p.rect(sx - 1, 192, 2, 2, 'ink'); p.rect(sx - 1, 198, 2, 2, 'ink')
p.rect(sx - 8, 186, 16, 3, 'teal'); p.rect(sx + 4, 186, 3, 10, 'teal')  # scarf
p.line(sx + 11, 194, sx + 24, 182, 'wood'); p.line(sx + 24, 182, sx + 24, 177, 'wood')
p.line(sx - 11, 196, sx - 22, 186, 'wood')

p.comment('The student jumps for joy, the record sheet held high in both hands')
stx = 436
def student(dx, dy):
    person(p, stx + dx, 238 + dy, h=62, body_w=16, coat='coral', coat_sh='dcoral', legs='navy', shoes='black',
           face=0, arm_l=(-3, -20), arm_r=(3, -20), hat='beanie', hat_col='teal', mouth='open', eyes='happy',
           spread=4, lift=12)
    p.rect(stx - 8 + dx, 140 + dy, 16, 18, 'paper')
def extras():
    p.rect(stx - 5, 175, 11, 3, 'amber')      # scarf round the neck
    p.rect(stx + 3, 178, 3, 9, 'amber'); p.rect(stx + 3, 185, 3, 1, 'orange')
    p.rect(stx - 7, 141, 14, 16, 'paper')     # the record sheet with a big tick
    for (x, y) in ((-5, 149), (-4, 150), (-3, 151), (-2, 152), (-1, 151), (0, 149), (1, 147), (2, 145), (3, 143)):
        p.rect(stx + x, y, 2, 2, 'dteal')
    p.rect(stx - 6, 142, 12, 1, 'coral')
outlined(p, 'umber', student)
extras()
# motion marks under the jump
p.rect(stx - 14, 232, 5, 1, 'snowsh'); p.rect(stx + 10, 232, 5, 1, 'snowsh'); p.rect(stx - 3, 235, 6, 1, 'snowsh')
# shadow on the snow under the jump
p.ellipse(stx, 240, 14, 2, 'snowsh')

p.comment('Confetti')
for _ in range(70):
    x = rng.choice((rng.randrange(0, 70), rng.randrange(400, 480))); y = rng.randrange(110, 250)
    c = rng.choice(['coral', 'teal', 'amber', 'lav', 'orange'])
    if rng.random() < 0.5:
        p.rect(x, y, 2, 1, c)
    else:
        p.rect(x, y, 1, 2, c)

open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'ending_complete.svg'), 'w').write(p.svg(
    'Korvalis: a passed module. Pixel art on a 480 x 270 grid, drawn crisp. The results list covers x 62..418 '
    'from top to bottom, so the Kremlin tower with the fir tree stands in the strip on the left and the '
    'student with the ticked record sheet in the strip on the right.'))

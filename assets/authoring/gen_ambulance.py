import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from px import Pix
from people import person

p = Pix('ambulance', seed=303)
rng = p.rng

def sky(p, top_cols):
    y = 0
    for i, (col, hgt) in enumerate(top_cols):
        p.rect(0, y, 480, hgt, col)
        if i + 1 < len(top_cols):
            p.dither(0, y + hgt - 6, 480, 6, top_cols[i + 1][0])
        y += hgt

p.comment('Night sky over the dormitory yard')
sky(p, [('ink', 46), ('night', 44), ('navy', 60), ('dlav', 70)])
def behind_text(x, y):
    # the sky under the ending text, kept free of anything bright
    return x < 256 and 18 <= y < 94
for _ in range(60):
    x, y = rng.randrange(480), rng.randrange(120)
    if not behind_text(x, y):
        p.px(x, y, rng.choice(['lav', 'paper', 'snowsh']))

p.comment('The university main building far away, with its spire and star')
mx = 420
col = 'dgrey'
p.rect(mx - 58, 128, 116, 72, col)           # low wings
p.rect(mx - 40, 104, 80, 96, col)            # side towers
p.rect(mx - 44, 100, 10, 10, col); p.rect(mx + 34, 100, 10, 10, col)
p.rect(mx - 42, 94, 6, 6, col); p.rect(mx + 36, 94, 6, 6, col)
p.rect(mx - 40, 88, 2, 6, col); p.rect(mx + 38, 88, 2, 6, col)
p.rect(mx - 22, 70, 44, 130, col)            # central block
p.rect(mx - 16, 56, 32, 14, col)
p.rect(mx - 11, 44, 22, 12, col)
p.rect(mx - 7, 36, 14, 8, col)
p.poly([(mx - 4, 36), (mx + 4, 36), (mx + 1, 12), (mx - 1, 12)], col)
p.rect(mx - 1, 9, 2, 3, 'gold')
p.sprite(mx - 3, 2, ['...#...', '...#...', '#######', '.#####.', '..###..', '.##.##.', '.#...#.'], {'#': 'gold'})
p.rect(mx - 22, 70, 1, 130, 'grey'); p.rect(mx - 40, 104, 1, 96, 'grey'); p.rect(mx - 58, 128, 1, 72, 'grey')
p.rect(mx - 16, 56, 1, 14, 'grey'); p.rect(mx - 11, 44, 1, 12, 'grey')
for wy in range(76, 196, 6):
    for wx in range(mx - 18, mx + 18, 5):
        if rng.random() < 0.3:
            p.rect(wx, wy, 2, 3, 'gold')
for wy in range(110, 196, 6):
    for wx in list(range(mx - 37, mx - 24, 5)) + list(range(mx + 25, mx + 38, 5)) + list(range(mx - 55, mx - 42, 6)) + list(range(mx + 43, mx + 56, 6)):
        if wy > 132 or abs(wx - mx) < 40:
            if rng.random() < 0.22:
                p.rect(wx, wy, 2, 3, 'gold')
p.rect(mx - 60, 126, 120, 2, 'snowsh'); p.rect(mx - 42, 102, 84, 2, 'snowsh'); p.rect(mx - 24, 68, 48, 2, 'snowsh')

p.comment('Far blocks across the yard, dark at this hour')
for (fx, fw, ft) in ((0, 46, 73), (46, 58, 70), (104, 40, 74), (144, 70, 71), (214, 36, 73)):
    p.rect(fx, ft, fw, 92 - ft, 'navy')
    p.rect(fx, ft, fw, 1, 'dgrey')

p.comment('The dormitory block: a long low wing and the taller stairwell by the entrance')
# The wing stops below the ending text, so the sky behind the text stays dark and unlit; the stairwell
# block rises on the right of the text, where the neighbours watch the street.
roof = 92
tw0, tw1 = 250, 302
p.rect(0, roof, tw0, 206 - roof, 'brick')
p.rect(0, roof - 4, tw0 + 1, 5, 'snow')
p.rect(0, roof, tw0 + 1, 1, 'snowsh')
p.rect(tw0, 34, tw1 - tw0, 172, 'brick')
p.rect(tw0 - 1, 30, tw1 - tw0 + 2, 5, 'snow')
p.rect(tw0 - 1, 34, tw1 - tw0 + 2, 1, 'snowsh')
p.rect(tw0, 35, 1, roof - 35, 'dbrick')
for y in range(114, 200, 26):
    p.rect(0, y, tw0, 1, 'dbrick')
for y in range(62, 200, 26):
    p.rect(tw0, y, tw1 - tw0, 1, 'dbrick')

def window(xx, y, lit):
    p.rect(xx - 1, y - 1, 16, 18, 'dbrick')
    if lit:
        p.rect(xx, y, 14, 16, rng.choice(['amber', 'orange']))
        p.rect(xx + 6, y, 1, 16, 'gold')
        p.rect(xx, y + 6, 14, 1, 'gold')
        if rng.random() < 0.35:
            p.rect(xx, y, 4, 16, 'coral')
    else:
        p.rect(xx, y, 14, 16, 'win')
        p.rect(xx + 6, y, 1, 16, 'dbrick')
        p.rect(xx, y + 6, 14, 1, 'dbrick')
    p.rect(xx - 1, y + 16, 16, 2, 'snow')

for y in range(roof + 8, 160, 26):
    for xx in range(10, 230, 26):
        if 196 <= xx <= 232 and y > 140:
            continue
        window(xx, y, rng.random() < 0.45)
for y in range(48, 160, 26):
    for xx in (tw0 + 8, tw0 + 30):
        window(xx, y, rng.random() < 0.5)
# neighbours watching from the lit windows nearest the street
for (xx, y) in [(tw0 + 8, 74), (tw0 + 30, 48), (tw0 + 30, 126), (218, 100)]:
    p.rect(xx, y, 14, 16, 'amber')
    p.rect(xx + 6, y, 1, 16, 'gold')
    p.rect(xx + 4, y + 6, 6, 10, 'dbrick')
    p.rect(xx + 5, y + 3, 4, 4, 'dbrick')
    p.rect(xx - 1, y + 16, 16, 2, 'snow')

p.comment('Entrance with its lamp')
p.rect(198, 150, 40, 56, 'dbrick')
p.rect(202, 156, 32, 50, 'umber')
p.rect(204, 158, 13, 46, 'wood')
p.rect(219, 158, 13, 46, 'wood')
p.rect(206, 160, 9, 14, 'amber')
p.rect(221, 160, 9, 14, 'amber')
p.rect(194, 146, 48, 5, 'dgrey')
p.rect(193, 143, 50, 3, 'snow')
p.dither_circle(218, 140, 14, 'amber', 'sparse')
p.rect(215, 138, 6, 4, 'paper')

p.comment('Snowy ground: pavement, kerb, road, a bank of snow in front')
p.rect(0, 206, 480, 64, 'snow')
p.dither(0, 206, 480, 2, 'snowsh')
p.rect(0, 224, 480, 3, 'snowsh')
p.rect(0, 227, 480, 30, 'grey')
p.dither(0, 227, 480, 30, 'snowsh')
for ty in (236, 246):
    p.rect(0, ty, 480, 3, 'dgrey')
    p.dither(0, ty + 3, 480, 2, 'dgrey')
p.rect(0, 256, 480, 14, 'snow')
for bx in range(-10, 480, 38):
    p.ellipse(bx + 19, 258, 22, 5, 'white')
p.rect(0, 262, 480, 8, 'white')
for i, fx in enumerate(range(130, 206, 8)):
    p.rect(fx, 212 + (i % 2) * 4, 3, 2, 'snowsh')

p.comment('Blue light washing over the snow')
p.dither_poly([(300, 206), (480, 206), (480, 226), (280, 226)], 'lav', 'sparse')

p.comment('The ambulance, rear doors open')
vx = 330
p.rect(vx - 6, 220, 156, 4, 'dgrey')
# cargo box
p.rect(vx, 150, 104, 62, 'white')
p.rect(vx, 150, 104, 2, 'snow')
p.rect(vx, 206, 104, 6, 'snow')
p.rect(vx + 103, 150, 1, 62, 'snowsh')
p.rect(vx, 146, 104, 4, 'snow')
p.rect(vx - 1, 144, 106, 2, 'white')
# cab and bonnet
p.poly([(vx + 104, 158), (vx + 120, 158), (vx + 132, 178), (vx + 146, 184), (vx + 148, 212), (vx + 104, 212)], 'white')
p.poly([(vx + 108, 162), (vx + 118, 162), (vx + 128, 180), (vx + 108, 180)], 'navy')
p.poly([(vx + 111, 163), (vx + 115, 163), (vx + 121, 174), (vx + 117, 174)], 'dlav')
p.rect(vx + 106, 184, 1, 26, 'snowsh')
p.rect(vx + 108, 186, 6, 2, 'grey')
# red stripe, cross and the ambulance number
p.rect(vx, 188, 148, 6, 'red')
p.rect(vx, 194, 148, 1, 'dcoral')
p.rect(vx + 20, 160, 5, 17, 'red'); p.rect(vx + 14, 166, 17, 5, 'red')
def digit(x, y, d):
    shapes = {'0': ['###', '#.#', '#.#', '#.#', '###'], '3': ['###', '..#', '.##', '..#', '###']}
    for j, row in enumerate(shapes[d]):
        for i, ch in enumerate(row):
            if ch == '#':
                p.rect(x + i * 3, y + j * 3, 3, 3, 'red')
digit(vx + 42, 161, '0'); digit(vx + 54, 161, '3')
p.rect(vx + 76, 158, 22, 20, 'snowsh')
p.rect(vx + 78, 160, 18, 16, 'lav')
p.rect(vx + 78, 160, 4, 16, 'snow')
# wheels in their arches
for wx in (vx + 26, vx + 122):
    p.rect(wx - 12, 202, 24, 10, 'snowsh')
    p.circle(wx, 213, 10, 'black')
    p.circle(wx, 213, 5, 'grey')
    p.rect(wx - 1, 212, 2, 2, 'dgrey')
p.rect(vx + 142, 204, 6, 6, 'dgrey')
# headlight and its beam
p.rect(vx + 142, 192, 5, 5, 'amber')
p.dither_poly([(vx + 148, 191), (480, 182), (480, 214), (vx + 148, 197)], 'amber', 'sparse')
# blue lights with a two-step glow
for (gx, gy) in ((vx + 114, 154), (vx + 24, 141)):
    p.dither_circle(gx, gy, 22, 'blue', 'sparse')
    p.dither_circle(gx, gy, 11, 'blue', 'checker')
p.rect(vx + 106, 153, 18, 5, 'dgrey')
p.rect(vx + 107, 150, 8, 4, 'blue'); p.rect(vx + 115, 150, 8, 4, 'dblue')
p.rect(vx + 109, 150, 2, 1, 'white')
p.rect(vx + 16, 139, 16, 5, 'blue'); p.rect(vx + 18, 139, 3, 1, 'white')
# the open rear door, swung towards us, and the dark inside
p.rect(vx, 152, 4, 58, 'dgrey')
p.rect(vx - 13, 152, 12, 60, 'white')
p.rect(vx - 13, 152, 1, 60, 'snowsh')
p.rect(vx - 11, 158, 8, 12, 'lav')
p.rect(vx - 13, 188, 12, 6, 'red')

p.comment('The stretcher with the student, dreaming of dumplings')
sx = 232
feet = 220
p.rect(sx, 196, 74, 3, 'grey')
p.rect(sx, 199, 74, 1, 'dgrey')
p.rect(sx + 6, 200, 2, 16, 'dgrey'); p.rect(sx + 66, 200, 2, 16, 'dgrey')
p.line(sx + 8, 202, sx + 66, 214, 'dgrey'); p.line(sx + 8, 214, sx + 66, 202, 'dgrey')
for wx in (sx + 4, sx + 64):
    p.rect(wx, 216, 5, 4, 'black')
# blanket over the student
p.rect(sx + 2, 188, 56, 8, 'coral')
p.rect(sx + 6, 185, 46, 3, 'coral')
p.rect(sx + 14, 183, 24, 2, 'coral')
p.rect(sx + 2, 194, 56, 2, 'dcoral')
p.rect(sx + 16, 186, 1, 8, 'dcoral'); p.rect(sx + 34, 186, 1, 8, 'dcoral')
p.rect(sx + 3, 186, 6, 3, 'hair')  # socks sticking out
p.rect(sx + 58, 188, 14, 8, 'white')  # pillow
# head on the pillow, looking up, eyes shut
p.rect(sx + 57, 176, 13, 13, 'skin')
p.rect(sx + 56, 177, 15, 11, 'skin')
p.rect(sx + 56, 175, 15, 4, 'hair'); p.rect(sx + 66, 173, 3, 3, 'hair'); p.rect(sx + 60, 173, 2, 2, 'hair')
p.rect(sx + 56, 175, 3, 8, 'hair')
p.rect(sx + 61, 181, 2, 1, 'ink'); p.rect(sx + 66, 181, 2, 1, 'ink')
p.rect(sx + 63, 185, 3, 2, 'dcoral')
p.rect(sx + 65, 187, 1, 2, 'lav')  # a drop of drool
# an arm hanging down, still holding a fork
p.rect(sx + 44, 196, 3, 9, 'skin')
p.rect(sx + 43, 205, 5, 3, 'skin')
p.rect(sx + 45, 208, 1, 6, 'grey')
p.rect(sx + 44, 214, 1, 3, 'grey'); p.rect(sx + 46, 214, 1, 3, 'grey'); p.rect(sx + 45, 214, 1, 1, 'grey')
# thought bubble with a bowl of dumplings
p.rect(sx + 56, 166, 3, 3, 'white')
p.rect(sx + 50, 157, 5, 5, 'white')
bx, by = sx + 30, 132
p.circle(bx, by, 18, 'white')
p.circle(bx - 16, by + 6, 11, 'white')
p.circle(bx + 16, by + 6, 11, 'white')
p.rect(bx - 24, by + 4, 48, 12, 'white')
p.rect(bx - 22, by + 16, 44, 1, 'snowsh')
p.poly([(bx - 15, by + 4), (bx + 15, by + 4), (bx + 10, by + 13), (bx - 10, by + 13)], 'teal')
p.rect(bx - 15, by + 4, 30, 2, 'dteal')
p.rect(bx - 4, by + 12, 8, 2, 'dteal')
for i, dx in enumerate((-13, -7, -1, 5, 10)):
    p.rect(bx + dx, by - 1 - (i % 2), 5, 5, 'paper')
    p.rect(bx + dx, by + 3 - (i % 2), 5, 1, 'snowsh')
for k, dx in enumerate((-6, 1, 8)):
    p.rect(bx + dx, by - 12 + (k % 2), 1, 3, 'snowsh'); p.rect(bx + dx + 1, by - 9 + (k % 2), 1, 3, 'snowsh')

p.comment('Two paramedics carrying the stretcher')
person(p, sx - 10, feet, h=46, body_w=14, coat='dblue', coat_sh='navy', legs='navy', face=1,
       arm_l=(6, 12), arm_r=(6, 12), hat='cap', hat_col='dblue', stripe='white', hair='hair', mouth='line')
person(p, sx + 84, feet, h=48, body_w=14, coat='dblue', coat_sh='navy', legs='navy', face=-1,
       arm_l=(-6, 12), arm_r=(-6, 12), hat='cap', hat_col='dblue', stripe='white', hair='black', mustache=True,
       mouth='none')

p.comment('Falling snow')
for _ in range(150):
    x = rng.randrange(480); y = rng.randrange(255)
    big = rng.random() < 0.2
    if behind_text(x, y):
        # only a faint flake now and then behind the text
        if big:
            p.px(x, y, 'snowsh')
        continue
    p.px(x, y, rng.choice(['white', 'snow', 'snowsh']))
    if big:
        p.rect(x, y, 2, 2, 'white')

open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'ending_ambulance.svg'), 'w').write(p.svg(
    'Korvalis: the hunger ending. Pixel art on a 480 x 270 grid, drawn crisp; the story sits on the right, '
    'the left stays calm under the ending text.'))

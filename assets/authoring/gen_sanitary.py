import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from px import Pix, outlined
from people import person, thick

p = Pix('sanitary', seed=77)
rng = p.rng

p.comment('The room at three in the morning')
p.rect(0, 0, 480, 212, 'dplum')
p.rect(0, 0, 480, 14, 'ink')
p.dither(0, 14, 480, 4, 'ink')
for x in range(6, 480, 16):
    p.rect(x, 18, 1, 194, 'plum')
for x in range(14, 480, 32):
    for y in range(30, 200, 24):
        p.rect(x, y, 1, 1, 'dlav')
# skirting board and floor
p.rect(0, 206, 480, 6, 'umber')
p.rect(0, 206, 480, 1, 'wood')
p.rect(0, 212, 480, 58, 'dwood')
for y in (222, 236, 254):
    p.rect(0, y, 480, 1, 'umber')
for i, x in enumerate(range(-20, 480, 46)):
    y0 = (212, 222, 236, 254)[i % 3]
    p.rect(x + (i * 13) % 30, 212, 1, 10, 'umber')
    p.rect(x + 20, 223, 1, 13, 'umber'); p.rect(x + 8, 237, 1, 17, 'umber'); p.rect(x + 30, 255, 1, 15, 'umber')

p.comment('Window with the night outside')
p.rect(34, 36, 112, 104, 'wood')
p.rect(38, 40, 104, 96, 'ink')
p.rect(38, 100, 104, 36, 'night')
for bx, bh in ((38, 30), (60, 44), (90, 26), (112, 38)):
    p.rect(bx, 136 - bh, 22, bh, 'navy')
    for wy in range(136 - bh + 4, 134, 6):
        for wx in range(bx + 3, bx + 20, 5):
            if rng.random() < 0.2:
                p.rect(wx, wy, 2, 2, 'gold')
# the moon hangs low over the roofs and the upper panes get only faint flakes: the ending text crosses
# the top of the window, and anything bright there would fight with it
p.circle(101, 99, 6, 'paper')
for _ in range(30):
    x, y = rng.randrange(38, 142), rng.randrange(40, 136)
    p.px(x, y, 'snow' if y >= 90 else 'dlav')
p.rect(88, 40, 4, 96, 'wood')
p.rect(38, 86, 50, 3, 'wood')
p.rect(28, 138, 124, 6, 'wood')
p.rect(28, 138, 124, 1, 'orange')

p.comment('Calendar crossed out to the last day, and a clock at three')
# both keep to the right half of the wall, clear of the ending text on the left
cx0, cy0 = 264, 32
p.rect(cx0, cy0, 40, 46, 'paper')
p.rect(cx0, cy0, 40, 10, 'coral')
for r in range(4):
    for c in range(5):
        x = cx0 + 4 + c * 7; y = cy0 + 14 + r * 7
        p.line(x, y, x + 4, y + 4, 'umber'); p.line(x + 4, y, x, y + 4, 'umber')
# the clock over the door, as in a hospital corridor
kx, ky = 400, 50
p.circle(kx, ky, 12, 'paper')
p.circle(kx, ky, 10, 'snow')
p.rect(kx - 1, ky - 8, 2, 9, 'ink')
p.rect(kx, ky - 1, 6, 2, 'ink')

p.comment('Desk, the monitor full of red errors, a tower of empty cups')
p.rect(130, 156, 150, 6, 'wood')
p.rect(130, 162, 150, 3, 'dwood')
p.rect(136, 165, 5, 45, 'dwood'); p.rect(270, 165, 5, 45, 'dwood')
p.rect(158, 108, 64, 44, 'black')
p.rect(161, 111, 58, 37, 'navy')
for k, (ln, col) in enumerate([(30, 'red'), (44, 'red'), (20, 'coral'), (36, 'red'), (50, 'red'), (26, 'coral'), (40, 'red')]):
    p.rect(164, 114 + k * 5, ln, 2, col)
p.rect(164, 114, 3, 2, 'amber')
p.rect(186, 152, 8, 4, 'black'); p.rect(178, 154, 24, 2, 'dgrey')
# a leaning tower of cups
for k in range(7):
    col = 'teal' if k % 2 else 'coral'
    x = 236 + (k % 3) - 1
    y = 148 - k * 9
    p.rect(x, y, 12, 8, col)
    p.rect(x, y, 12, 2, 'paper')
    p.rect(x + 12, y + 2, 2, 4, col)
# a rubber duck, the student's last confidant
p.rect(142, 146, 10, 8, 'amber'); p.rect(148, 141, 7, 6, 'amber'); p.rect(155, 143, 3, 2, 'orange')
p.rect(151, 142, 1, 1, 'ink')

p.comment('Papers everywhere')
for _ in range(16):
    x = rng.randrange(120, 330); y = rng.randrange(214, 262)
    wdt = rng.randint(10, 16); hgt = rng.randint(5, 8)
    p.rect(x, y, wdt, hgt, rng.choice(['paper', 'snow', 'paper']))
    p.rect(x + 2, y + 2, wdt - 4, 1, 'dlav')
    if hgt > 6:
        p.rect(x + 2, y + 4, wdt - 6, 1, 'dlav')
for _ in range(7):
    x = rng.randrange(130, 320); y = rng.randrange(216, 262)
    p.circle(x, y, 3, 'snow'); p.px(x - 1, y - 1, 'white'); p.px(x + 1, y, 'snowsh')

p.comment('The student on the floor, hair on end, eyes spinning')
# sitting: legs forward on the floor
sx = 250
p.rect(sx - 12, 222, 26, 6, 'navy')
p.rect(sx - 16, 222, 6, 6, 'black')
p.rect(sx + 4, 206, 14, 18, 'teal')
p.rect(sx + 4, 206, 1, 18, 'dteal')
p.rect(sx + 4, 220, 14, 2, 'dteal')
thick(p, sx + 6, 210, sx - 4, 196, 3, 'dteal')
p.rect(sx - 6, 193, 3, 3, 'skin')
thick(p, sx + 16, 210, sx + 24, 218, 3, 'dteal')
p.rect(sx + 24, 217, 3, 3, 'skin')
# the sheet in the raised hand with a big red question mark
p.rect(sx - 14, 178, 14, 16, 'paper')
p.sprite(sx - 10, 180, ['.###.', '#...#', '...#.', '..#..', '..#..', '.....', '..#..'], {'#': 'red'})
# head
hx, hy = sx + 5, 190
p.rect(hx, hy - 12, 12, 12, 'skin')
p.rect(hx - 1, hy - 11, 14, 10, 'skin')
for k in range(0, 16, 3):
    p.rect(hx - 2 + k, hy - 16 + (k % 2) * 2, 2, 5, 'hair')
p.rect(hx - 1, hy - 13, 14, 3, 'hair')
p.rect(hx + 1, hy - 8, 3, 3, 'ink'); p.rect(hx + 2, hy - 7, 1, 1, 'white')
p.rect(hx + 7, hy - 8, 3, 3, 'ink'); p.rect(hx + 8, hy - 7, 1, 1, 'white')
p.rect(hx + 3, hy - 3, 6, 1, 'dcoral'); p.rect(hx + 4, hy - 4, 1, 1, 'dcoral'); p.rect(hx + 7, hy - 4, 1, 1, 'dcoral')
# little stars circling the head
for (x, y) in ((hx - 6, hy - 20), (hx + 16, hy - 22), (hx + 5, hy - 26)):
    p.sprite(x, y, ['.#.', '###', '.#.'], {'#': 'amber'})

p.comment('The door flung open, the corridor light pouring in')
dx0, dx1 = 330, 436
dtop = 90
p.rect(dx0 - 6, dtop - 6, dx1 - dx0 + 12, 212 - dtop + 6, 'umber')
p.rect(dx0, dtop, dx1 - dx0, 212 - dtop, 'amber')
p.rect(dx0, 150, dx1 - dx0, 46, 'orange')
p.rect(dx0, 150, dx1 - dx0, 2, 'gold')
p.rect(dx0 + 34, dtop, 30, 4, 'white')
p.dither(dx0 + 24, dtop + 4, 50, 4, 'paper')
p.rect(dx0, 196, dx1 - dx0, 16, 'gold')
p.dither(dx0, 196, dx1 - dx0, 2, 'orange')
# light on the room floor
p.poly([(dx0, 212), (dx1, 212), (dx1 - 20, 270), (dx0 - 100, 270)], 'wood')
p.dither_poly([(dx0, 212), (dx1, 212), (dx1 - 20, 270), (dx0 - 100, 270)], 'orange', 'sparse')
# the door leaf swung into the room
p.poly([(dx1 + 6, dtop), (dx1 + 38, dtop - 10), (dx1 + 38, 224), (dx1 + 6, 212)], 'wood')
p.poly([(dx1 + 10, dtop + 8), (dx1 + 34, dtop + 1), (dx1 + 34, 146), (dx1 + 10, 148)], 'dwood')
p.poly([(dx1 + 10, 156), (dx1 + 34, 155), (dx1 + 34, 214), (dx1 + 10, 207)], 'dwood')
p.rect(dx1 + 13, 150, 3, 4, 'gold')

p.comment('Two orderlies, very pleased to see you')
tx = 362
def tall(dx, dy):
    person(p, tx + dx, 212 + dy, h=80, body_w=14, coat='white', coat_sh='snowsh', legs='dgrey', shoes='black',
           face=-1, arm_l=(-6, -18), arm_r=(-7, 12), coat_len=20, hat='medcap', hat_col='white',
           mustache=True, hair='hair', mouth='smile', buttons='snowsh')
    # the butterfly net held up high
    thick(p, tx - 12 + dx, 129 + dy, tx - 28 + dx, 61 + dy, 2, 'wood')
def net():
    cx, cy = tx - 30, 48
    p.circle(cx, cy, 13, 'dgrey')
    p.circle(cx, cy, 11, 'dplum')
    p.dither_circle(cx, cy, 11, 'snow', 'checker')
    p.poly([(cx - 11, cy + 2), (cx + 11, cy + 2), (cx + 4, cy + 24), (cx - 6, cy + 26)], 'snowsh')
    p.dither_poly([(cx - 11, cy + 2), (cx + 11, cy + 2), (cx + 4, cy + 24), (cx - 6, cy + 26)], 'white', 'checker')
outlined(p, 'umber', tall)
net()
ox = 406
def short(dx, dy):
    person(p, ox + dx, 212 + dy, h=56, body_w=16, belly=3, coat='white', coat_sh='snowsh', legs='dgrey', shoes='black',
           face=-1, arm_l=(-9, 6), arm_r=(7, -14), coat_len=8, hat='medcap', hat_col='white',
           hair='hair', hair_style='bald', mouth='smile', eyes='happy')
    # a clipboard with the admission form
    p.rect(ox - 28 + dx, 168 + dy, 13, 17, 'wood')
def shirt_details():
    p.rect(ox - 27, 170, 11, 14, 'paper')
    p.rect(ox - 24, 167, 5, 3, 'grey')
    for k in range(4):
        p.rect(ox - 25, 173 + k * 3, 2, 2, 'teal' if k < 3 else 'snowsh')
        p.rect(ox - 22, 174 + k * 3, 5, 1, 'dlav')
outlined(p, 'umber', short)
shirt_details()

open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'ending_sanitary.svg'), 'w').write(p.svg(
    'Korvalis: the sanity ending. Pixel art on a 480 x 270 grid, drawn crisp; the two orderlies arrive on the right, '
    'the left stays calm under the ending text.'))

import os
import sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from px import Pix, outlined
from people import thick

p = Pix('failed', seed=404)
rng = p.rng

p.comment('A dark room after the exam')
p.rect(0, 0, 480, 206, 'night')
p.rect(0, 0, 480, 16, 'ink')
p.dither(0, 16, 480, 4, 'ink')
for x in range(10, 480, 20):
    p.rect(x, 20, 1, 186, 'ink')
p.rect(0, 200, 480, 6, 'dplum')
p.rect(0, 206, 480, 64, 'dplum')
for y in (218, 234, 254):
    p.rect(0, y, 480, 1, 'umber')
for i, x in enumerate(range(0, 480, 40)):
    p.rect(x + (i % 2) * 20, 206 + (i % 3) * 12, 1, 12, 'umber')

p.comment('Snow falling behind the window, as on every other December evening of the game')
wx0, wy0, ww, wh = 282, 34, 132, 96
p.rect(wx0 - 4, wy0 - 4, ww + 8, wh + 8, 'dgrey')
p.rect(wx0, wy0, ww, wh, 'dlav')
p.rect(wx0, wy0, ww, 40, 'grey')
p.dither(wx0, wy0 + 36, ww, 8, 'dlav')
p.dither(wx0, wy0, ww, 20, 'dgrey', 'sparse')
for bx, bh in ((wx0, 34), (wx0 + 26, 50), (wx0 + 58, 28), (wx0 + 84, 44), (wx0 + 110, 30)):
    p.rect(bx, wy0 + wh - bh, 24, bh, 'dgrey')
    p.rect(bx, wy0 + wh - bh, 24, 2, 'snow')  # snow on the roofs
    for yy in range(wy0 + wh - bh + 5, wy0 + wh - 3, 7):
        for xx in range(bx + 3, bx + 21, 6):
            if rng.random() < 0.12:
                p.rect(xx, yy, 2, 3, 'gold')
for _ in range(46):
    x = rng.randrange(wx0, wx0 + ww - 2); y = rng.randrange(wy0, wy0 + wh - 3)
    if rng.random() < 0.35:
        p.rect(x, y, 2, 2, 'white')
    else:
        p.px(x, y, 'snow')
p.rect(wx0 + ww // 2 - 2, wy0, 4, wh, 'dgrey')
p.rect(wx0, wy0 + 30, ww // 2, 3, 'dgrey')
p.rect(wx0 - 8, wy0 + wh + 4, ww + 16, 5, 'grey')
p.rect(wx0 - 8, wy0 + wh + 4, ww + 16, 1, 'snowsh')
# frost creeping over the corners of the glass, and snow heaped against the bottom of the pane
for (fx0, fy0) in ((wx0, wy0 + wh - 10), (wx0 + ww - 14, wy0 + wh - 10)):
    p.dither(fx0, fy0, 14, 10, 'snow', 'sparse')
p.dither(wx0, wy0, 10, 8, 'snow', 'sparse'); p.dither(wx0 + ww - 10, wy0, 10, 8, 'snow', 'sparse')
p.rect(wx0, wy0 + wh - 3, ww, 3, 'snow')
p.rect(wx0 + 8, wy0 + wh - 5, 22, 2, 'snow'); p.rect(wx0 + 80, wy0 + wh - 5, 30, 2, 'snow')

p.comment('A wilted plant on the sill')
p.rect(wx0 + 100, wy0 + wh - 6, 14, 10, 'dcoral')
p.rect(wx0 + 99, wy0 + wh - 8, 16, 3, 'coral')
thick(p, wx0 + 107, wy0 + wh - 8, wx0 + 108, wy0 + wh - 22, 1, 'dgreen')
p.line(wx0 + 108, wy0 + wh - 22, wx0 + 114, wy0 + wh - 18, 'dgreen')
p.rect(wx0 + 114, wy0 + wh - 18, 3, 4, 'dgreen')
p.line(wx0 + 107, wy0 + wh - 16, wx0 + 101, wy0 + wh - 12, 'dgreen')
p.rect(wx0 + 99, wy0 + wh - 12, 3, 3, 'wood')

p.comment('Calendar: the exam day ringed')
p.rect(430, 44, 34, 40, 'grey')
p.rect(430, 44, 34, 8, 'dcoral')
for r in range(4):
    for c in range(4):
        p.rect(434 + c * 7, 56 + r * 6, 4, 3, 'dgrey')
p.rect(448, 72, 9, 7, 'red'); p.rect(449, 73, 7, 5, 'grey')

p.comment('The chair and the student slumped on the desk')
cx = 362
def student(dx, dy):
    p.ellipse(cx + dx, 156 + dy, 25, 20, 'dlav')          # hunched back
    p.ellipse(cx - 14 + dx, 150 + dy, 11, 9, 'dlav')      # shoulders
    p.ellipse(cx + 14 + dx, 150 + dy, 11, 9, 'dlav')
    p.rect(cx - 32 + dx, 158 + dy, 64, 12, 'dlav')         # folded arms
    p.ellipse(cx + dx, 150 + dy, 12, 11, 'hair')           # head down on the arms
    p.rect(cx - 35 + dx, 161 + dy, 4, 7, 'skin'); p.rect(cx + 31 + dx, 161 + dy, 4, 7, 'skin')
outlined(p, 'ink', student)
p.rect(cx - 30, 158, 60, 1, 'grey')
p.rect(cx - 8, 169, 16, 1, 'grey')
p.rect(cx - 20, 164, 1, 5, 'grey'); p.rect(cx + 20, 164, 1, 5, 'grey')
p.ellipse(cx + 3, 145, 5, 3, 'wood')                      # a shine on the hair
p.rect(cx - 12, 140, 3, 3, 'hair'); p.rect(cx + 9, 139, 3, 3, 'hair'); p.rect(cx - 2, 137, 3, 3, 'hair')
p.rect(cx - 7, 158, 14, 2, 'skinsh')                      # a sliver of forehead
# a small snow cloud of one's own
p.circle(cx, 108, 9, 'grey'); p.circle(cx - 10, 112, 7, 'grey'); p.circle(cx + 11, 112, 7, 'grey')
p.rect(cx - 16, 112, 33, 7, 'grey')
p.rect(cx - 15, 118, 31, 2, 'dgrey')
for k, x in enumerate(range(cx - 12, cx + 14, 6)):
    y = 123 + (k % 3) * 4
    p.px(x, y, 'white'); p.px(x - 1, y + 1, 'white'); p.px(x + 1, y + 1, 'white'); p.px(x, y + 2, 'white')

p.comment('Desk with the letter, a cold cup and a lamp turned low')
p.rect(238, 170, 236, 7, 'wood')
p.rect(238, 177, 236, 3, 'dwood')
p.rect(246, 180, 6, 52, 'dwood'); p.rect(460, 180, 6, 52, 'dwood')
p.rect(300, 180, 4, 28, 'dwood')
p.rect(252, 184, 48, 20, 'dwood'); p.rect(272, 192, 8, 2, 'gold')
# lamp
lx = 444
p.dither_poly([(lx - 10, 130), (lx + 2, 130), (lx + 24, 170), (lx - 44, 170)], 'amber', 'sparse')
p.rect(lx - 2, 124, 3, 46, 'dgrey')
p.rect(lx - 8, 168, 16, 3, 'dgrey')
p.poly([(lx - 12, 130), (lx + 4, 130), (lx, 118), (lx - 8, 118)], 'dcoral')
p.rect(lx - 7, 130, 6, 2, 'amber')
# the letter with the red seal
p.poly([(394, 160), (428, 157), (431, 170), (396, 172)], 'paper')
p.rect(400, 162, 20, 1, 'grey'); p.rect(400, 165, 24, 1, 'grey')
p.circle(422, 166, 4, 'red'); p.rect(421, 165, 2, 2, 'dcoral')
p.poly([(286, 166), (318, 164), (320, 171), (288, 172)], 'snow')       # the torn envelope
p.poly([(286, 166), (318, 164), (302, 171)], 'snowsh')
# a cold cup without steam
p.rect(270, 156, 12, 14, 'teal'); p.rect(270, 156, 12, 2, 'paper'); p.rect(282, 159, 3, 6, 'teal')
p.rect(272, 158, 8, 1, 'dteal')

p.comment('Packed to leave: a suitcase and a box of books')
p.rect(226, 206, 50, 36, 'dwood')
p.rect(226, 206, 50, 2, 'wood')
p.rect(246, 200, 12, 6, 'black'); p.rect(248, 202, 8, 4, 'dwood')
p.rect(226, 220, 50, 2, 'black')
p.rect(232, 212, 8, 6, 'lav'); p.rect(262, 226, 8, 8, 'coral')  # travel stickers
p.rect(392, 204, 58, 36, 'wood')
p.rect(392, 204, 58, 4, 'dwood')
p.poly([(392, 204), (378, 196), (392, 196)], 'wood'); p.poly([(450, 204), (464, 196), (450, 196)], 'wood')
for k, (w2, c) in enumerate(((8, 'teal'), (6, 'coral'), (9, 'lav'), (7, 'amber'), (8, 'dteal'))):
    p.rect(398 + k * 10, 192 - k % 2 * 3, w2, 14 + k % 2 * 3, c)
p.rect(404, 216, 34, 8, 'paper'); p.rect(408, 219, 26, 2, 'grey')

p.comment('Cold light of the window on the floor')
p.dither_poly([(282, 206), (414, 206), (440, 270), (250, 270)], 'dgrey', 'sparse')

open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'ending_failed.svg'), 'w').write(p.svg(
    'Korvalis: a failed module. Pixel art on a 480 x 270 grid, drawn crisp; the gloom sits on the right, '
    'the left stays calm under the results list. It snows outside, as in every other picture of the month.'))

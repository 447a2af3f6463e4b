import sys
rects = [("Компьютер",171,245,197,170,276,302),("Полка",0,90,365,152,119,189),("Кружка",369,324,88,89,416,362),
 ("Окно",478,89,445,274,661,228),("Плакаты",950,96,313,252,1105,213),("Кровать",761,365,490,270,946,492),("Конспекты",0,327,165,185,69,374)]
s = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 1280 720" width="1280" height="720">',
     f'<image href="{sys.argv[1]}" x="0" y="0" width="1280" height="720"/>',
     '<rect x="0" y="0" width="1280" height="115" fill="#000" opacity="0.25"/><rect x="0" y="570" width="1280" height="150" fill="#000" opacity="0.25"/>']
for t,x,y,w,h,mx,my in rects:
    s.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#0f0" stroke-width="1.5"/>')
    s.append(f'<circle cx="{mx}" cy="{my}" r="11" fill="#3f2427"/><circle cx="{mx}" cy="{my}" r="8" fill="#ffbf5b"/><circle cx="{mx}" cy="{my}" r="4" fill="#3f2427"/>')
    s.append(f'<text x="{x+3}" y="{y+12}" font-size="11" fill="#0f0" font-family="DejaVu Sans">{t}</text>')
s.append('<rect x="500" y="78" width="405" height="247" fill="none" stroke="#0ff" stroke-width="1" stroke-dasharray="4 3"/>')
for i in range(6):
    c = '#6be2c7' if i%2 else '#ff8e92'
    s.append(f'<rect x="{57+16*i}" y="379" width="11" height="16" rx="4" fill="{c}"/><rect x="{57+16*i}" y="379" width="11" height="3" fill="#fff0d0"/>')
s.append('<circle cx="339" cy="285" r="7" fill="#f3414b"/>')
import math
for i in range(80):
    x=(113*i%385)-130+640; y=((33*i)%244)-282+360; sz=3 if i%2 else 2
    s.append(f'<rect x="{x}" y="{y}" width="{sz}" height="{sz}" fill="#fff" opacity="0.72"/>')
s.append('</svg>')
open('check.svg','w').write('\n'.join(s))

# Little people for the pixel endings, built from grid-aligned blocks (big heads, comic proportions).

def thick(p, x0, y0, x1, y1, t, col):
    """A limb: a line of t x t stamps along a Bresenham path."""
    x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
    dx = abs(x1 - x0); dy = -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1; sy = 1 if y0 < y1 else -1
    err = dx + dy
    pts = []
    while True:
        pts.append((x0, y0))
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy; x0 += sx
        if e2 <= dx:
            err += dx; y0 += sy
    for (x, y) in pts:
        p.rect(x - t // 2, y - t // 2, t, t, col)


def person(p, cx, feet, h=44, body_w=14, coat='teal', coat_sh='dteal', legs='navy', shoes='black',
           skin='skin', skin_sh='skinsh', hair='hair', face=1, arm_l=(-4, 14), arm_r=(4, 14),
           hand_l=None, hand_r=None, coat_len=0, hat=None, hat_col=None, stripe=None, mustache=False,
           mouth='line', eyes='dots', spread=0, hair_style='short', belly=0, collar=None, buttons=None,
           lift=0):
    """cx is the body's centre, feet the ground line; arm_l / arm_r are the hand positions relative to the
    shoulders (left and right as seen). face 1 looks right, -1 left, 0 at us. lift raises the whole figure."""
    feet -= lift
    head = 12
    top = feet - h
    neck_y = top + head
    torso_h = int((h - head) * 0.45)
    leg_top = neck_y + 1 + torso_h
    leg_h = feet - leg_top
    half = body_w // 2
    # legs and shoes
    for side in (-1, 1):
        lx = cx + side * (half // 2 + spread) - 2
        thick(p, cx + side * (half // 2) - 0, leg_top, lx + 2, feet - 3, 4, legs)
        sx = lx - (0 if face >= 0 else 2)
        p.rect(sx, feet - 3, 6, 3, shoes)
        p.rect(sx + (4 if face >= 0 else 0), feet - 3, 2, 1, 'grey')
    # torso (with an optional long coat over the legs)
    ty = neck_y + 1
    p.rect(cx - half, ty + 1, body_w, torso_h, coat)
    p.rect(cx - half + 1, ty, body_w - 2, 1, coat)
    if belly:
        p.rect(cx - half - belly, ty + 4, body_w + 2 * belly, torso_h - 5, coat)
        p.rect(cx - half - belly, ty + 4, 1, torso_h - 5, coat_sh)
    if coat_len:
        p.poly([(cx - half - belly, leg_top), (cx + half + belly, leg_top), (cx + half + belly + 2, leg_top + coat_len),
                (cx - half - belly - 2, leg_top + coat_len)], coat)
        p.rect(cx - half - belly - 2, leg_top + coat_len - 1, body_w + 2 * belly + 4, 1, coat_sh)
        p.rect(cx, ty + 2, 1, torso_h + coat_len - 2, coat_sh)
    p.rect(cx - half - belly, ty + torso_h - 1, body_w + 2 * belly, 1, coat_sh)
    if stripe:
        p.rect(cx - half - belly, ty + torso_h // 2 + 1, body_w + 2 * belly, 2, stripe)
    if collar:
        p.rect(cx - 3, ty, 6, 2, collar)
    if buttons:
        for k in range(3):
            p.rect(cx + 2, ty + 4 + k * 4, 1, 1, buttons)
    # arms from the shoulders to the hands
    for side, (ax, ay), hand in ((-1, arm_l, hand_l), (1, arm_r, hand_r)):
        sx = cx + side * (half - 1)
        sy = ty + 2
        hx = sx + ax; hy = sy + ay
        thick(p, sx, sy, hx, hy, 3, coat_sh if side * face < 0 or face == 0 else coat)
        p.rect(hx - 1, hy - 1, 3, 3, skin)
        if hand:
            hand(hx, hy)
    # neck and head
    p.rect(cx - 1, neck_y - 1, 3, 2, skin_sh)
    hx = cx - head // 2 + face
    p.rect(hx + 1, top, head - 2, head, skin)
    p.rect(hx, top + 1, head, head - 2, skin)
    p.rect(hx + (0 if face > 0 else head - 1), top + 3, 1, head - 5, skin_sh)
    # ear on the far side of the face
    if face != 0:
        ex = hx + (1 if face > 0 else head - 3)
        p.rect(ex, top + 5, 2, 3, skin_sh)
    # hair
    if hair_style == 'short':
        p.rect(hx, top, head, 3, hair)
        p.rect(hx + 1, top - 1, head - 2, 1, hair)
        if face > 0:
            p.rect(hx, top, 3, 6, hair)
        elif face < 0:
            p.rect(hx + head - 3, top, 3, 6, hair)
        else:
            p.rect(hx, top, 2, 5, hair); p.rect(hx + head - 2, top, 2, 5, hair)
    elif hair_style == 'messy':
        p.rect(hx - 1, top - 1, head + 2, 4, hair)
        for k in range(0, head + 2, 3):
            p.rect(hx - 1 + k, top - 3 + (k % 2), 2, 2, hair)
        p.rect(hx - 1, top, 2, 6, hair); p.rect(hx + head - 1, top, 2, 6, hair)
    elif hair_style == 'bald':
        p.rect(hx + 2, top, head - 4, 1, skin_sh)
        p.rect(hx, top + 2, 1, 4, hair); p.rect(hx + head - 1, top + 2, 1, 4, hair)
    # face
    ey = top + 5
    if face > 0:
        eyes_x = [hx + head - 6, hx + head - 3]
    elif face < 0:
        eyes_x = [hx + 2, hx + 5]
    else:
        eyes_x = [hx + 3, hx + head - 4]
    for exx in eyes_x:
        if eyes == 'dots':
            p.rect(exx, ey, 1, 2, 'ink')
        elif eyes == 'closed':
            p.rect(exx - 1, ey + 1, 2, 1, 'ink')
        elif eyes == 'happy':
            p.rect(exx - 1, ey + 1, 1, 1, 'ink'); p.rect(exx, ey, 1, 1, 'ink'); p.rect(exx + 1, ey + 1, 1, 1, 'ink')
        elif eyes == 'spiral':
            p.rect(exx - 1, ey - 1, 3, 3, 'ink'); p.rect(exx, ey, 1, 1, 'white')
    mx = (eyes_x[0] + eyes_x[1]) // 2
    if face > 0:
        p.rect(hx + head, top + 6, 1, 2, skin_sh)  # nose
    elif face < 0:
        p.rect(hx - 1, top + 6, 1, 2, skin_sh)
    if mustache:
        p.rect(mx - 2, top + 8, 5, 2, hair)
    if mouth == 'line':
        p.rect(mx - 1, top + 10, 3, 1, 'dcoral')
    elif mouth == 'smile':
        p.rect(mx - 2, top + 9, 1, 1, 'dcoral'); p.rect(mx - 1, top + 10, 3, 1, 'dcoral'); p.rect(mx + 2, top + 9, 1, 1, 'dcoral')
    elif mouth == 'open':
        p.rect(mx - 1, top + 9, 3, 2, 'dcoral')
    elif mouth == 'sad':
        p.rect(mx - 2, top + 10, 1, 1, 'dcoral'); p.rect(mx - 1, top + 9, 3, 1, 'dcoral'); p.rect(mx + 2, top + 10, 1, 1, 'dcoral')
    # hats
    if hat == 'cap':
        p.rect(hx - 1, top - 2, head + 2, 4, hat_col)
        p.rect(hx + 1, top - 3, head - 2, 1, hat_col)
        vx = hx + head - 1 if face > 0 else hx - 4
        p.rect(vx, top + 1, 5, 1, hat_col)
    elif hat == 'medcap':
        p.rect(hx, top - 4, head, 5, hat_col)
        p.rect(hx + head // 2 - 1, top - 3, 2, 3, 'red'); p.rect(hx + head // 2 - 2, top - 2, 4, 1, 'red')
    elif hat == 'beanie':
        p.rect(hx - 1, top - 3, head + 2, 5, hat_col)
        p.rect(hx - 1, top + 1, head + 2, 1, 'paper')
        p.rect(hx + head // 2 - 1, top - 5, 3, 2, 'paper')
    return (hx, top, head)

#!/usr/bin/env python3
# Generates data/Config/*.tsv from the pacing formulas described in data/README.md.
# Usage: python3 scripts/gen_tables.py [out-dir] [key=value ...]
import math, os, re, sys

here = os.path.dirname(os.path.abspath(__file__))
out = "data/Config"
P = dict(R1=10.0,                         # nominal gold/s of level 1 (doubles per level)
         P1=3812.0,                       # base price of level 1
         p1=2.2, p8=2.8, p20=2.42, p35=2.2, p50=2.4,   # price growth per level at these levels
         add_lo=1.05, add_hi=1.04,        # price factor per gold buy, level 1 .. 50
         G_off=4, k2=4, k3=5,             # gold-buyable levels end this far below the top (2 up to k2, 3 up to k3)
         bA=4.3, bB=0.2,                 # a gift box holds level T - (bA + bB * T) on average
         x1=8, x10=106, x20=1200, x30=7500, x40=48000, x50=200000,  # experience to leave player level n
         lg=0.6, lgo=7,                   # level-up gold: lg x the base price of ball n - lgo
         d0=10, d1=2)                     # level-up diamonds: d0 + d1 * n
for a in sys.argv[1:]:
    if "=" in a:
        k, v = a.split("=")
        P[k] = float(v)
    else:
        out = a

# The looks of the balls (mesh, ornament, run effect) come from the content library.
catalog = open(os.path.join(here, "..", "src", "content", "BallCatalog.cpp")).read()
looks = {}
for m in re.finditer(r'\{(\d+),\s*"([^"]*)",\s*h\(\w+\),\s*h\(\w+\),\s*h\(\w+\),\s*P::\w+,\s*F::\w+,\s*"(\w*)",\s*"(\w*)",\s*(\d+),', catalog):
    looks[int(m.group(1))] = (m.group(3), m.group(4), int(m.group(5)), m.group(2))
assert len(looks) == 50, len(looks)
def look_ball_model(L): return looks[L][0]
def look_model(L): return looks[L][1]
def look_eff(L): return looks[L][2]
def title(L): return looks[L][3]

names = [  # Chinese name, theme (the English name is the look's title in BallCatalog.cpp)
 ("起源球",title(1),"plain"),("惊讶脸",title(2),"face"),("泡泡糖",title(3),"candy"),("蓝天条纹",title(4),"sky"),("薄荷糖",title(5),"candy"),
 ("橘猫",title(6),"animal"),("小白兔",title(7),"animal"),("泰迪熊",title(8),"animal"),("棒球",title(9),"sport"),("沙滩球",title(10),"sport"),
 ("篮球",title(11),"sport"),("网球",title(12),"sport"),("小外星人",title(13),"space"),("瞌睡嫩芽",title(14),"plant"),("酷猫",title(15),"animal"),
 ("格子球",title(16),"pattern"),("西瓜球",title(17),"food"),("小恶魔",title(18),"magic"),("小天使",title(19),"light"),("机器球",title(20),"tech"),
 ("派对球",title(21),"music"),("漩涡糖",title(22),"candy"),("锯齿球",title(23),"pattern"),("小王子",title(24),"royal"),("土星球",title(25),"space"),
 ("独眼怪",title(26),"monster"),("螺旋桨球",title(27),"tech"),("丝带球",title(28),"gift"),("独角兽",title(29),"magic"),("雪人",title(30),"ice"),
 ("朋克摇滚",title(31),"music"),("小精灵",title(32),"magic"),("水晶宝宝",title(33),"gem"),("红宝石国王",title(34),"gem"),("翡翠天使",title(35),"gem"),
 ("雷电球",title(36),"light"),("火焰魔",title(37),"fire"),("巨浪",title(38),"sea"),("冰霜巫师",title(39),"ice"),("星星天使",title(40),"star"),
 ("DJ球",title(41),"music"),("宇宙独眼",title(42),"space"),("小飞龙",title(43),"animal"),("法老",title(44),"royal"),("银河星球",title(45),"space"),
 ("紫晶独角兽",title(46),"gem"),("机甲飞翼",title(47),"tech"),("摇滚巨星",title(48),"music"),("黄金大帝",title(49),"royal"),("超级巨星足球",title(50),"music"),
]
assert len(names) == 50

def lerp(a, b, t): return a + (b - a) * t

def level_exp(n):
    # Geometric between the knots: a merge of level L gives L, and the merges per top level grow about
    # as fast, so player level n comes close to ball level n.
    knots = [(1, P["x1"]), (10, P["x10"]), (20, P["x20"]), (30, P["x30"]), (40, P["x40"]), (50, P["x50"])]
    for (ka, va), (kb, vb) in zip(knots, knots[1:]):
        if n <= kb: return math.exp(lerp(math.log(va), math.log(vb), (n - ka) / (kb - ka)))
    return knots[-1][1]

def growth(k):
    # Price growth from level k to k + 1: steep early (each level a little longer than the last),
    # easing later so the late levels stay within days, not months.
    knots = [(1, P["p1"]), (8, P["p8"]), (20, P["p20"]), (35, P["p35"]), (50, P["p50"])]
    for (ka, va), (kb, vb) in zip(knots, knots[1:]):
        if k <= kb: return lerp(va, vb, (k - ka) / (kb - ka))
    return knots[-1][1]

def price(L):
    v = P["P1"]
    for k in range(1, L): v *= growth(k)
    return v

def rate(L): return P["R1"] * 2.0 ** (L - 1)

def sig(x):
    # Three significant digits: table numbers read as designed, not as noise.
    if x == 0: return 0
    d = math.floor(math.log10(abs(x)))
    q = 10.0 ** (d - 2)
    v = round(x / q) * q
    return float("%.3g" % v)

def fmt(x):
    if x < 1e15 and float(x).is_integer(): return str(int(x))
    if x < 1e15: return ("%.3f" % x).rstrip("0").rstrip(".")
    return "%.3g" % x

def gold_level(T):
    # Close to the top early (few places, little gold), further below once the board is big.
    off = 2 if T <= P["k2"] else 3 if T <= P["k3"] else int(P["G_off"])
    return max(1, T - off)

def box_mean(T):
    # Average level in a gift box at top level T: rises with every level, falls slowly behind.
    # Early on (a box holds at most T - 2) it creeps up from level 1 so it still rises every level.
    return max(1.0, T - (P["bA"] + P["bB"] * T), 1 + 0.25 * (T - 3))

os.makedirs(out, exist_ok=True)
hdr = ["oid","name_cn","theme","level","outputGold","goldInterval","outPutGoldSecond","bonusBallLevel",
       "unlockBuyGoldLevel","buyGold","addGold","unlockBuyDiamondLevel","buyDiamond","sellGold","mergeExp",
       "model","descPic","pic","ballModel","eff","control","name_en"]
rows = ["\t".join(hdr)]
for L in range(1, 51):
    cn, en, theme = names[L - 1]
    interval = 2000 + 60 * (L - 1) + 250 * (L % 3)
    # Gold per harvest is rounded; gold per second follows it exactly, so output doubles per level.
    out_tick = sig(rate(L) * interval / 1000)
    r = out_tick / (interval / 1000)
    buy = sig(price(L))
    add = round(lerp(P["add_lo"], P["add_hi"], (L - 1) / 49), 3)
    G = gold_level(L)
    D = max(1, L - 2)
    B = L - 3 if L >= 5 else 0  # never a gold-buyable level: the store shows it as the video ball
    if B > 0 and B <= G: B = 0
    bd = 20 + 4 * L
    sell = sig(buy * 0.3)
    mexp = L                     # experience for making a ball of level L
    ctrl = L - 1                 # "Control +{0}%" in the run
    model = look_model(L)
    rows.append("\t".join(str(x) for x in [L, cn, theme, L, fmt(out_tick), interval, fmt(sig(r)), B, G, fmt(buy),
        add, D, bd, fmt(sell), mexp, model or "\\N", str(L) if model else "\\N", str(L), look_ball_model(L),
        look_eff(L), ctrl, en]))
open(os.path.join(out, "Balls.tsv"), "w").write("\n".join(rows) + "\n")

rows = ["oid\tlevel1\trate1\tlevel2\trate2"]
for T in range(1, 51):
    m = box_mean(T)
    l1 = int(math.floor(m))
    r2 = int(round((m - l1) * 100))
    if r2 >= 100: l1, r2 = l1 + 1, 0
    l2 = l1 + 1
    if r2 == 0 or l2 > max(1, T - 1) or l2 > 45: l2, r2 = l1, 0
    rows.append("\t".join(map(str, [T, l1, 100 - r2, l2, r2])))
open(os.path.join(out, "Boxs.tsv"), "w").write("\n".join(rows) + "\n")

rows = ["level\texp\tplane\tgold\tdiamond"]
for n in range(1, 51):
    exp = int(sig(level_exp(n)))
    plane = n + 3 if n < 10 else 12
    # The first levels come minutes apart: they pay a growing share of one level-1 ball.
    gold = fmt(sig(P["lg"] * price(max(1, n - int(P["lgo"]))) * min(1.0, (n + 1) / (P["lgo"] + 2))))
    dia = int(P["d0"] + P["d1"] * n)
    rows.append("\t".join(map(str, [n, max(1, exp), plane, gold, dia])))
open(os.path.join(out, "UserLevelData.tsv"), "w").write("\n".join(rows) + "\n")

hdr = ["oid","taskId","taskType","taskSubType","taskLogic","name_cn","desc_cn","acceptLevel","cond","award",
       "missionIcon","name_en","desc_en"]
rows = ["\t".join(hdr)]
oid = 1
def task(tid, ttype, logic, ncn, dcn, cond, award, icon, nen, den):
    global oid
    rows.append("\t".join(map(str, [oid, tid, ttype, 0, logic, ncn, dcn, 1, cond, award, icon, nen, den])))
    oid += 1
task(1001, 1, 1, "合成达人", "合成小球{0}次", "0|30", "1|30", "task-2", "Merge Maker", "Merge balls {0} times")
task(1002, 1, 1, "合成狂人", "合成小球{0}次", "0|100", "1|60", "task-2", "Merge Maniac", "Merge balls {0} times")
for L in range(3, 33):
    cn, en, _ = names[L - 1]
    award = "0|%d" % (200 * 2 ** L) if L <= 8 else "1|%d" % (10 + 2 * L)
    task(2000 + L, 2, 3, "收集" + cn, "拥有{0}个{1}级小球", "%d|1" % L, award, "task-4",
         "Meet the " + en, "Own {0} ball of level {1}")
for L in (6, 10, 14, 18, 22, 26):
    cn, en, _ = names[L - 1]
    task(2100 + L, 2, 3, cn + "家族", "拥有{0}个{1}级小球", "%d|3" % L, "1|%d" % (20 + 3 * L), "task-4",
         en + " Family", "Own {0} balls of level {1}")
open(os.path.join(out, "DailyTask.tsv"), "w").write("\n".join(rows) + "\n")

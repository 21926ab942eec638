#!/usr/bin/env python3
# Generates data/Config/*.tsv from the pacing formulas described in data/README.md.
# Usage: python3 scripts/gen_tables.py [out-dir] [key=value ...]
import math, os, re, sys

here = os.path.dirname(os.path.abspath(__file__))
out = "data/Config"
P = dict(R1=10.0,                         # nominal gold/s of level 1 (doubles per level)
         P1=3000.0,                       # base price of level 1
         p1=2.2, p8=2.72, p20=2.42, p35=2.14, p50=2.08,  # price growth per level at these levels
         add_lo=1.05, add_hi=1.04,        # price factor per gold buy, level 1 .. 50
         G_off=4, k2=3, k3=6,             # gold-buyable levels end this far below the top (2 up to k2, 3 up to k3)
         bA=3.5, bB=0.22,                 # a gift box holds level T - (bA + bB * T) on average
         x1=6, x10=110, x20=1200, x30=7500, x40=48000, x50=140000,  # experience to leave player level n
         lg=0.8, lgo=7,                   # level-up gold: lg x the base price of ball n - lgo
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
for m in re.finditer(r'\{(\d+),\s*"[^"]*",\s*h\(\w+\),\s*h\(\w+\),\s*h\(\w+\),\s*P::\w+,\s*F::\w+,\s*"(\w*)",\s*"(\w*)",\s*(\d+),', catalog):
    looks[int(m.group(1))] = (m.group(2), m.group(3), int(m.group(4)))
assert len(looks) == 50, len(looks)
def look_ball_model(L): return looks[L][0]
def look_model(L): return looks[L][1]
def look_eff(L): return looks[L][2]

names = [
 ("起源蛋","Origin Egg","egg"),("惊讶脸","Wow Face","face"),("泡泡糖","Bubble Gum","candy"),
 ("玻璃弹珠","Marble Pal","glass"),("瞌睡月亮","Sleepy Moon","sky"),("阳光包子","Sunny Bun","food"),
 ("网球小狗","Tennis Pup","sport"),("果冻滴","Jelly Drop","candy"),("漩涡糖","Candy Swirl","candy"),
 ("熊猫团子","Panda Roll","animal"),("仙人球","Cactus Puff","plant"),("甜甜圈","Donut Dash","food"),
 ("瓢虫球","Ladybug","animal"),("西瓜球","Watermelon","food"),("河豚球","Pufferfish","sea"),
 ("雪花球","Snow Globe","ice"),("迪斯科球","Disco Ball","music"),("招财猫","Lucky Cat","animal"),
 ("刺猬球","Hedgehog","animal"),("沙滩球","Beach Ball","sport"),("保龄球","Bowling Bash","sport"),
 ("忍者豆","Ninja Bean","magic"),("毛线球","Kitty Yarn","animal"),("南瓜派","Pumpkin Pie","food"),
 ("龙珠","Dragon Pearl","magic"),("水晶球","Crystal Orb","magic"),("蜂巢球","Honeycomb","animal"),
 ("岩浆核","Magma Core","fire"),("雷电球","Thunder Pop","light"),("冰霜牙","Frost Fang","ice"),
 ("机器球","Robo Rover","tech"),("海盗炸弹","Pirate Bomb","fire"),("宇航头盔","Astro Helmet","space"),
 ("珊瑚球","Coral Reef","sea"),("玉灯笼","Jade Lantern","light"),("凤凰蛋","Phoenix Egg","fire"),
 ("金翅球","Golden Wing","light"),("机甲核心","Mecha Core","tech"),("黑洞球","Black Hole","space"),
 ("土星球","Ringed Planet","space"),("彗星球","Comet Tail","space"),("星云球","Nebula","space"),
 ("极光球","Aurora","light"),("时光钟","Time Clock","magic"),("彩虹棱镜","Rainbow Prism","light"),
 ("银河漩涡","Galaxy Swirl","space"),("星辰熔炉","Star Forge","fire"),("宇宙之眼","Cosmic Eye","space"),
 ("大爆炸","Big Bang","space"),("超级巨星足球","Superstar Football","music"),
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
    return max(1.0, T - (P["bA"] + P["bB"] * T))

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
    gold = fmt(sig(P["lg"] * price(max(1, n - int(P["lgo"])))))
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

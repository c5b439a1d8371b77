"""The 50 coats, in roster order: farm breeds first, then sweet flavours, costumes, gems and
elements, and the sky and legend cows with the most dressing."""

BLACK, WHITE, PINK = "#33302e", "#fbf8f2", "#f7b8c4"
RAINBOW = ["#ff5a5a", "#ffa23a", "#ffe14d", "#6ad45a", "#4fb3ff", "#a66bff"]

SPECIES = [
    # 1 Meadow
    dict(coat=WHITE, spot="#a8673a", patterns=[("patches", dict(color="#a8673a", blobs=1))], head_patch="#a8673a"),
    # 2 Spotted Holstein
    dict(coat=WHITE, spot=BLACK, patterns=[("patches", dict(color=BLACK, blobs=3,
         edges=[(50, 92, 34), (118, 150, 30), (160, 186, 20)]))], head_patch=BLACK, ear=BLACK,
         acc=[("collar", ("bell", "#d9412f"))]),
    # 3 Jersey
    dict(coat="#c98b4f", gradient=([(0, "#d9a063"), (100, "#b9773c")], "h"), head="#b5733e", spot="#6e4322",
         muzzle="#3e2c24", horn_color="#f1e2c0", legs="#b5733e", hoof="#2e2420"),
    # 4 Highland
    dict(coat="#c8642c", spot="#8e3f16", horns="long", horn_color="#f0dfb8", hair=("fringe", "#d8763a"),
         patterns=[("dots", dict(color="#a94f1e", count=16, size=(3, 5), opacity=0.5))], muzzle="#e2a58c"),
    # 5 Brown Swiss
    dict(coat="#9b8874", head="#8d7a66", spot="#5e4f40", muzzle="#e9e1d4", horn_color="#efe3c6",
         acc=[("collar", ("bell", "#3c7fd0"))]),
    # 6 Belted Galloway
    dict(coat=BLACK, spot=WHITE, horns="none", hair=("puff", "#45403c"),
         patterns=[("slice", dict(color=WHITE, ranges=[(88, 138)]))], muzzle="#6e5a52", tail=("plain", BLACK)),
    # 7 Strawberry
    dict(coat="#ff8fa8", spot="#e24a62", muzzle="#ffd0da", horn_color="#fff1c8", ear_inner="#ffd0da",
         patterns=[("dots", dict(color="#fff1a8", count=22, size=(2, 3.2)))], udder="#ffd0da",
         acc=[("hat", ("leaves", "#4fae3a"))]),
    # 8 Chocolate
    dict(coat="#7a4a2c", head="#6b3f24", spot="#4a2a16", muzzle="#d9a88a", legs="#6b3f24",
         patterns=[("patches", dict(color="#c79263", blobs=2))], horn_color="#f3e6cc"),
    # 9 Cloud
    dict(coat="#ffffff", spot="#9fd6ff", hair=("puff", "#ffffff"), horns="none", muzzle="#ffd6df",
         patterns=[("patches", dict(color="#bfe4ff", blobs=2))], tail=("plain", "#bfe4ff")),
    # 10 Honey
    dict(coat="#ffcf4a", spot="#d98a16", muzzle="#ffe8b0", horn_color="#fff5d6",
         patterns=[("waves", dict(bands=[(80, 6, "#f2a81e")], opacity=0.9))],
         acc=[("collar", ("bell", "#a0522d"))]),
    # 11 Clover
    dict(coat="#f4fbe8", spot="#5fbf46", head_patch="#8fd66e",
         patterns=[("clover", dict(color="#6cc850", count=6, size=(8, 11)))], acc=[("hat", ("flower", "#ffffff"))]),
    # 12 Sunflower
    dict(coat="#ffe066", spot="#8a5a2c", muzzle="#fff0b8",
         patterns=[("patches", dict(color="#9a6632", blobs=2))], acc=[("hat", ("flower", "#ffb21e"))]),
    # 13 Panda
    dict(coat=WHITE, spot=BLACK, legs=BLACK, ear=BLACK, eye_patch=BLACK, horns="none", muzzle="#e6dcdc",
         patterns=[("slice", dict(color=BLACK, ranges=[(132, 170)]))], hoof="#1e1e1e"),
    # 14 Lavender
    dict(coat="#c9a8f0", spot="#9a6fd8", muzzle="#f2dcff", horn_color="#fff3d6", ear_inner="#f2dcff",
         patterns=[("dots", dict(color="#e8dafc", count=12, size=(5, 9)))], acc=[("hat", ("flower_crown", "#a66bff"))]),
    # 15 Caramel
    dict(coat="#d08a3c", gradient=([(0, "#e0a15a"), (100, "#f6d8a8")], "v"), spot="#9a5c22",
         muzzle="#ffe2c0", acc=[("hat", ("bow", "#e2372b"))], lashes=True),
    # 16 Mint
    dict(coat="#9ae6c8", spot="#4a2a16", muzzle="#e0fff2",
         patterns=[("dots", dict(color="#5a3a22", count=14, size=(2.5, 4.5)))], acc=[("collar", ("scarf", "#ffffff"))]),
    # 17 Snowflake
    dict(coat="#e6f4ff", spot="#7fbef0", muzzle="#ffdfe6", horn_color="#ffffff",
         patterns=[("snow", dict(color="#7fbef0", count=6, size=(7, 10)))], acc=[("collar", ("scarf", "#e2372b"))]),
    # 18 Peach Blossom
    dict(coat="#ffd2b8", spot="#ff8fa8", muzzle="#ffe8de", lashes=True,
         patterns=[("flower", dict(color="#ff9fb8", count=6, size=(7, 9), center="#fff1a8"))],
         acc=[("hat", ("flower", "#ff7fa0"))]),
    # 19 Matcha
    dict(coat="#9cc46a", spot="#5f8a36", head="#a9cf78", muzzle="#f6efd8",
         patterns=[("patches", dict(color="#f4ecd0", blobs=2))], hair=("puff", "#f4ecd0")),
    # 20 Pumpkin
    dict(coat="#ff9a2e", spot="#c8610e", muzzle="#ffd6a8", horns="none",
         patterns=[("stripes", dict(colors=[None, "#e77a14"], width=18, opacity=0.8))],
         acc=[("hat", ("leaves", "#4f9a34"))]),
    # 21 Ballerina
    dict(coat="#ffe4ee", spot="#ff9fc0", muzzle="#ffc6d8", lashes=True, horns="none",
         acc=[("tutu", "#ff9fc0"), ("hat", ("bow", "#ff6fa0"))]),
    # 22 Rock Star
    dict(coat="#2c2838", spot="#b86bff", patterns=[("bolt", dict(color="#b86bff", count=4, size=(10, 13)))],
         hair=("mohawk", "#ff4fb0"), horns="none", muzzle="#d9b8e8", acc=[("eyes", "sunglasses")]),
    # 23 Pirate
    dict(coat=WHITE, spot="#6b4a2c", patterns=[("patches", dict(color="#6b4a2c", blobs=1))], horns="none",
         acc=[("eyes", "eyepatch"), ("hat", ("pirate", "#2a2a2a")), ("collar", ("bandana", "#e2372b"))]),
    # 24 Ninja
    dict(coat="#2a2a33", spot="#141418", muzzle="#5a5a66", horns="none", legs="#2a2a33",
         patterns=[("sash", dict(color="#3a3a46", width=8))], acc=[("hat", ("headband", "#e2372b"))]),
    # 25 Knight
    dict(coat="#dfe4ea", spot="#8a96a3", muzzle="#f0d8d8", horns="none",
         patterns=[("patches", dict(color="#b8c2cc", blobs=2))],
         acc=[("cape", "#2f6fd0"), ("hat", ("helmet", "#e2372b"))]),
    # 26 Wizard
    dict(coat="#4a6fd8", spot="#2f4aa8", muzzle="#d8e0ff", horns="none",
         patterns=[("star", dict(color="#ffe066", count=6, size=(6, 9)))],
         acc=[("cape", "#6a3fc0"), ("hat", ("wizard", "#6a3fc0"))]),
    # 27 Royal
    dict(coat=WHITE, spot="#d9a21e", patterns=[("patches", dict(color="#f0c848", blobs=2))], horns="none",
         acc=[("cape", "#c8283a"), ("hat", ("crown", "#ffd23f"))]),
    # 28 Chef
    dict(coat=WHITE, spot="#7a5a40", patterns=[("patches", dict(color="#8a6446", blobs=1))], horns="none",
         acc=[("collar", ("bandana", "#e2372b")), ("hat", ("chef", "#ffffff"))]),
    # 29 Astronaut
    dict(coat="#eef2f6", spot="#9aa6b3", horns="none", muzzle="#f2d8de",
         patterns=[("slice", dict(color="#ff8a2e", ranges=[(100, 112)])), ("slice", dict(color="#2f8fe0", ranges=[(112, 124)]))],
         acc=[("hat", ("space", "#ffffff"))]),
    # 30 Robot
    dict(coat="#aab6c2", gradient=([(0, "#d6dee6"), (100, "#8996a3")], "v"), head="#c2ccd6", spot="#6a7785",
         legs="#8996a3", muzzle="#d6dee6", horns="none", tail=("plain", "#ff5a4e"),
         patterns=[("slice", dict(color="#7d8996", opacity=0.5, ranges=[(70, 72), (110, 112), (150, 152)])),
                   ("dots", dict(color="#6a7785", count=10, size=(2, 2.5)))],
         acc=[("eyes", "visor"), ("hat", ("antenna", "#ff5a4e"))]),
    # 31 Rainbow
    dict(coat=WHITE, spot="#a66bff", horns="short", horn_color="#fff3b0",
         patterns=[("stripes", dict(colors=RAINBOW, width=28, start=30))], tail=("rainbow", RAINBOW[:3]),
         mane=["#ff5a5a", "#ffe14d", "#4fb3ff"]),
    # 32 Crystal
    dict(coat="#bff0ff", gradient=([(0, "#e8fbff"), (100, "#8fdcf5")], "d"), spot="#5cc8e8", horns="crystal",
         horn_color="#d6f8ff", muzzle="#e8f6ff", patterns=[("facets", dict(color="#ffffff", count=8, opacity=0.6))],
         acc=[("sparkles", "#ffffff")]),
    # 33 Golden
    dict(coat="#ffd23f", gradient=([(0, "#fff09a"), (55, "#ffc62e"), (100, "#e39a12")], "d"), spot="#d08a12",
         head="#ffd84a", legs="#f0b020", muzzle="#fff0c0", horn_color="#fff7d6",
         patterns=[("sparkle", dict(color="#ffffff", count=5, size=(6, 9), opacity=0.9))],
         acc=[("sparkles", "#fff3a0"), ("collar", ("bell", "#c8283a"))]),
    # 34 Pearl
    dict(coat="#fbf2f6", gradient=([(0, "#ffffff"), (60, "#f6e6f0"), (100, "#e2e6fa")], "d"), spot="#d9b8c8",
         muzzle="#ffdbe6", lashes=True, horn_color="#ffffff",
         patterns=[("dots", dict(color="#ffffff", count=10, size=(3, 5)))], acc=[("collar", ("pearls", "#ffffff"))]),
    # 35 Jade
    dict(coat="#4fbf8a", gradient=([(0, "#7fdcaa"), (100, "#2f9a6a")], "d"), spot="#1f7a52", muzzle="#d8f6e4",
         horn_color="#e8fff0", patterns=[("waves", dict(bands=[(104, 5, "#ffffff")], opacity=0.18))],
         acc=[("collar", ("bell", "#1f7a52"))]),
    # 36 Aurora
    dict(coat="#6ad4b0", gradient=([(0, "#5ee6b0"), (50, "#6a8cff"), (100, "#e36bd8")], "h"), spot="#4a5ad8",
         muzzle="#f0e6ff", patterns=[("waves", dict(bands=[(96, 7, "#ffffff")], opacity=0.25))],
         acc=[("aura", "#7fffd0"), ("sparkles", "#ffffff")]),
    # 37 Thunder
    dict(coat="#3a4a6a", spot="#ffd23f", horns="curved", horn_color="#ffe066", muzzle="#a8b4cc",
         patterns=[("bolt", dict(color="#ffd23f", count=4, size=(11, 14)))], tail=("plain", "#ffd23f"),
         acc=[("sparkles", "#ffe066")]),
    # 38 Flame
    dict(coat="#e2372b", gradient=([(0, "#ff6a3a"), (100, "#c21e1e")], "v"), spot="#ffb21e", horns="devil",
         horn_color="#3a2a2a", muzzle="#ffc0a8", patterns=[("flames", dict(color="#ff8a1e", inner="#ffd23f"))],
         tail=("flame", ["#ff8a1e", "#ffe066"]), hair=("mohawk", "#ff8a1e")),
    # 39 Ocean
    dict(coat="#4fb3ff", gradient=([(0, "#8fd6ff"), (100, "#1f7ad8")], "v"), spot="#1f5aa8", muzzle="#d8f0ff",
         horns="none", patterns=[("waves", dict(bands=[(112, 6, "#ffffff"), (132, 5, "#1f6ac8")], opacity=0.55)),
                                 ("dots", dict(color="#ffffff", count=5, size=(2.5, 4), opacity=0.8))]),
    # 40 Moonlight
    dict(coat="#2a3466", gradient=([(0, "#3a4a8a"), (100, "#1e2450")], "v"), spot="#cfd8ff", horns="short",
         horn_color="#e6ecff", muzzle="#9aa6d8", patterns=[("moon", dict(color="#fff3b0", count=1, size=(16, 18))),
                                                           ("dots", dict(color="#ffffff", count=8, size=(1.5, 2.5)))],
         acc=[("aura", "#9fb4ff")]),
    # 41 Starlight
    dict(coat="#4a2f8a", gradient=([(0, "#6a4ac0"), (100, "#2e1a66")], "v"), spot="#ffe066", muzzle="#c8b8f0",
         horn_color="#fff3b0", patterns=[("star", dict(color="#ffe066", count=7, size=(6, 10)))],
         acc=[("sparkles", "#fff3a0")]),
    # 42 Comet
    dict(coat="#1e3a6a", gradient=([(0, "#2a5a9a"), (100, "#142a50")], "h"), spot="#9fe0ff", muzzle="#a8c4e8",
         horns="back", horn_color="#cfe8ff", patterns=[("sash", dict(color="#9fe0ff", width=9, slope=-0.3, opacity=0.7)),
                                                      ("star", dict(color="#ffffff", count=3, size=(5, 7)))],
         tail=("plain", "#9fe0ff"), acc=[("sparkles", "#bff0ff")]),
    # 43 Nebula
    dict(coat="#6a2f9a", gradient=([(0, "#ff7ad8"), (45, "#8a3fd0"), (100, "#2a1a5a")], "r"), spot="#ff9ae6",
         muzzle="#f0c8f0", horn_color="#ffd6f6", patterns=[("dots", dict(color="#ffffff", count=16, size=(1.2, 2.6))),
                                                           ("sparkle", dict(color="#ffffff", count=3, size=(5, 7)))],
         acc=[("aura", "#ff9ae6")]),
    # 44 Milky Way
    dict(coat="#1a1f44", spot="#ffffff", muzzle="#8a94c8", horn_color="#fff3d6",
         patterns=[("sash", dict(color="#ffffff", width=13, slope=0.35, opacity=0.35)),
                   ("sash", dict(color="#ffffff", width=5, slope=0.35, opacity=0.6)),
                   ("dots", dict(color="#ffffff", count=18, size=(1.2, 2.4)))], acc=[("sparkles", "#ffffff")]),
    # 45 Phoenix
    dict(coat="#ff7a2e", gradient=([(0, "#ffd23f"), (100, "#e2372b")], "v"), spot="#ffe066", horns="back",
         horn_color="#ffe066", muzzle="#ffd6b0", patterns=[("flames", dict(color="#ffb21e", inner="#fff09a"))],
         tail=("flame", ["#ffb21e", "#fff09a"]), hair=("mohawk", "#ffd23f"),
         acc=[("wings", ("#ff8a2e", "#ffe066")), ("aura", "#ffb21e")]),
    # 46 Unicorn
    dict(coat="#ffffff", spot="#ffb3e6", horns="unicorn", horn_color="#ffe48a", lashes=True, muzzle="#ffd6e8",
         mane=["#ff9ad0", "#b69aff", "#8fe0ff", "#fff09a"], tail=("rainbow", ["#ff9ad0", "#b69aff", "#8fe0ff"]),
         patterns=[("star", dict(color="#ffd6f0", count=4, size=(6, 8)))], acc=[("sparkles", "#ffb3e6")]),
    # 47 Dragon
    dict(coat="#4fae4a", gradient=([(0, "#7fd66a"), (100, "#2f8a3a")], "v"), spot="#1f6a2a", horns="back",
         horn_color="#f0e0a8", muzzle="#b8e8a0", udder="#b8e8a0", patterns=[("scales", dict(color="#2f7a2a", opacity=0.6))],
         tail=("flame", ["#2f8a3a", "#ffd23f"]), acc=[("spikes", "#ffb21e"), ("wings", ("#2f8a3a", "#9fe08a"))]),
    # 48 Heavenly
    dict(coat="#fffdf6", gradient=([(0, "#ffffff"), (100, "#fff0c8")], "v"), spot="#ffd23f", horns="none",
         muzzle="#ffe0e6", lashes=True, patterns=[("sparkle", dict(color="#ffe9a0", count=4, size=(5, 7)))],
         acc=[("wings", ("#ffffff", "#ffe9a0")), ("hat", ("halo", "#ffd23f")), ("aura", "#fff3b0")]),
    # 49 Cosmic
    dict(coat="#2a1a5a", gradient=([(0, "#4fb3ff"), (40, "#6a3fc0"), (100, "#1a0f3a")], "r"), spot="#8fe0ff",
         horn_color="#bff0ff", horns="curved", muzzle="#c8b8f0",
         patterns=[("star", dict(color="#fff3b0", count=5, size=(5, 8))), ("dots", dict(color="#ffffff", count=12, size=(1.2, 2.2)))],
         acc=[("orbit", "#ffd23f"), ("sparkles", "#8fe0ff"), ("aura", "#6a8cff")]),
    # 50 Legendary
    dict(coat="#ffd23f", gradient=([(0, "#fff09a"), (50, "#ffc62e"), (100, "#d9820e")], "d"), spot="#8a3fd0",
         head="#ffd84a", legs="#f0b020", horns="curved", horn_color="#ffffff", muzzle="#fff0c0",
         patterns=[("star", dict(color="#ffffff", count=4, size=(6, 9), opacity=0.8))],
         acc=[("aura", "#ffd23f"), ("wings", ("#ffffff", "#ffe9a0")), ("cape", "#8a3fd0"),
              ("hat", ("crown", "#ffd23f")), ("sparkles", "#ffffff")]),
]

assert len(SPECIES) == 50

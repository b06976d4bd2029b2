# A project whose card holds a field of 10 MB of text (one paragraph, as a text file set into it),
# which takes seconds to lay out as the window opens: the window is not black meanwhile, and a
# click into the field and a key typed while it loads go to the card once it is ready, the key
# into the field the click opened.
python3 - "$work/big.txt" <<'PY'
import random, sys
random.seed(7)
words = ["alpha", "beta", "zebra"]
open(sys.argv[1], "w").write(" ".join(random.choice(words) for _ in range(2000000))[:10485760])
PY
project big <<MUR
new field
set the rect of card field 1 to 10,10,390,290
set the text of card field 1 to file "$work/big.txt"
MUR
launch --mapped big
snapshot first.xwd
expect "the window is not black as it maps" "$([ "$(coloured first.xwd 000000 0 0 400 300)" -lt 120000 ] && echo drawn)" drawn
# Typed as soon as the window shows, while the text is still being laid out.
click 200 150
typetext X
wait_until --seconds 60 drawn_over first.xwd 20 20 380 280 || fail "the field's text was not drawn"
close_window
expect "the field holds the text and the typed key" "$(headless big 'put length(card field 1) && (offset("X", card field 1) > 0)')" "10485761 true"

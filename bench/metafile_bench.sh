#!/usr/bin/env bash
# WMF pictures two ways: our player (engine/metafile, records mapped onto the GDI model EMF
# shares) against libwmf's wmf2svg followed by Qt's QSvgRenderer, the route Debian's libwmf
# offers. For each WMF: seconds per picture of each route (ROUNDS rounds; wmf2svg runs once a
# picture as a process would, its SVG is parsed anew each round), the ratio ours / baseline,
# and the share of pixels where the two 768 x 384 renderings differ (the PNGs stay in
# build/bench-metafile/ for a look).
# Needs: a build in ./build with the target metafile_driver (built with Qt Svg for the
# baseline: qt6-svg-dev), libwmf-bin (wmf2svg), bc.
# usage: bench/metafile_bench.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-50}
driver=${PAGRIN_BUILD:-build}/bench/metafile_driver
[ -x "$driver" ] || { echo "build first: ninja -C build metafile_driver" >&2; exit 2; }
command -v wmf2svg >/dev/null || { echo "wmf2svg is missing: apt-get install libwmf-bin" >&2; exit 2; }
out=build/bench-metafile
mkdir -p "$out"

# A busy WMF: 400 filled polygons, 400 polylines and 200 texts under one window.
python3 - "$out/busy.wmf" <<'PY'
import struct, sys
def rec(function, words=(), tail=b''):
    body = struct.pack('<%dh' % len(words), *words) + tail
    body += b'\0' * (len(body) % 2)
    return struct.pack('<IH', 3 + len(body) // 2, function) + body
r = [rec(0x020B, (0, 0)), rec(0x020C, (1000, 2000)), rec(0x02FC, (0, 0x00FF, 0x0040, 0)),
     rec(0x02FA, (0, 3, 0, 0x0000, 0x0080)), rec(0x012D, (0,)), rec(0x012D, (1,))]
for i in range(400):
    x, y = (i * 37) % 1900, (i * 53) % 900
    r.append(rec(0x0324, (5, x, y, x + 60, y + 5, x + 80, y + 70, x + 20, y + 90, x - 10, y + 40)))
    r.append(rec(0x0325, (4, x, y + 90, x + 40, y + 20, x + 90, y + 60, x + 100, y)))
for i in range(200):
    s = b'Text %03d' % i
    r.append(rec(0x0521, (len(s),), s + struct.pack('<2h', (i * 41) % 950, (i * 97) % 1900)))
body = b''.join(r) + rec(0)
sys.stdout.buffer.write(b'')
open(sys.argv[1], 'wb').write(struct.pack('<HHHIHIH', 1, 9, 0x300, 9 + len(body) // 2, 2, 64, 0) + body)
PY

now() { date +%s.%N; }
# wmf2svg writes a picture's bitmaps as PNG files beside its input: each WMF is copied first.
cp tests/data/metafile/lo_drawing.wmf tests/fuzz/metafile_seeds/seed3_records.wmf "$out"/
for wmf in "$out/lo_drawing.wmf" "$out/seed3_records.wmf" "$out/busy.wmf"; do
    name=$(basename "$wmf" .wmf)
    t0=$(now)
    for _ in $(seq "$rounds"); do wmf2svg -o "$out/$name.svg" "$wmf" 2>/dev/null; done
    t1=$(now)
    convert=$(echo "($t1 - $t0) / $rounds" | bc -l)
    svg=$("$driver" svg "$out/$name.svg" "$rounds" "$out/$name-libwmf.png")
    ours=$("$driver" play "$wmf" "$rounds" "$out/$name-ours.png")
    base=$(echo "$convert + $svg" | bc -l)
    ratio=$(echo "$ours / $base" | bc -l)
    differ=$("$driver" compare "$out/$name-ours.png" "$out/$name-libwmf.png")
    printf '%-16s ours %.6f s  wmf2svg %.6f s + QSvgRenderer %.6f s  ratio %.4f  pixels differing %s\n' \
        "$name" "$ours" "$convert" "$svg" "$ratio" "$differ"
    printf 'RESULT\twmf_%s\t%.6f\twmf2svg+QSvgRenderer\t%.6f\t%.4f\t-\n' "$name" "$ours" "$base" "$ratio"
done

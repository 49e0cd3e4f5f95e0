#!/usr/bin/env bash
# Measures the calculator's start against the text floor and an empty Qt window of the same size,
# the time of each event path, and the benchmarks that hold a budget (bench/budgets.sh), which
# fail the run when one is over it. Usage: bench/run.sh [rounds]   (20 rounds by default)
#
# Start-up: the three probes run interleaved, round after round (ours, the text floor, the empty
# window), after one warm-up round, under the offscreen platform and under Xvfb. The text floor is
# the bare window drawing one line of the window's captions in the window's font: what the
# toolkit's text machinery (font configuration, font database, shaping, glyphs) costs by itself,
# which the empty window never starts. Wall time counts from the launch of the process to its
# first completely painted frame; CPU time and peak RSS are the process's own up to then. Each
# ratio is the median of the ratios within each round. Instructions are counted by callgrind
# from main to the first frame, offscreen, and split by the phase of the start they fall in.
set -euo pipefail
cd "$(dirname "$0")/.."

MEDIAN='
    function median(values, n,    i, j, t, sorted) {
        for (i = 1; i <= n; i++) sorted[i] = values[i]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
            }
        return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    function low(values, n,    i, m) { m = values[1]; for (i = 2; i <= n; i++) if (values[i] < m) m = values[i]; return m }
    function high(values, n,    i, m) { m = values[1]; for (i = 2; i <= n; i++) if (values[i] > m) m = values[i]; return m }'

# The figures of one series from its records, "round wall cpu rss" for each probe: the ratios
# of ours to the text floor and to the empty window first, then each probe's own medians.
summarise() {
    paste -d' ' "$1" "$2" "$3" | awk "$MEDIAN"'
        function spread(format, values, n) {
            return sprintf("(" format "-" format ")", low(values, n), high(values, n))
        }
        function ratios(label, floor, empty, n) {
            printf "  %-21s %6.3fx %-15s  %6.3fx %s\n", label, median(floor, n),
                spread("%.3f", floor, n), median(empty, n), spread("%.3f", empty, n)
        }
        function figures(label, unit, a, t, e, n) {
            printf "  %-21s %6.2f %s %-15s %6.2f %s %-15s %6.2f %s %s\n", label,
                median(a, n), unit, spread("%.1f", a, n), median(t, n), unit, spread("%.1f", t, n),
                median(e, n), unit, spread("%.1f", e, n)
        }
        {
            n++
            wall[n] = $2; cpu[n] = $3; rss[n] = $4 / 1024
            wallT[n] = $6; cpuT[n] = $7; rssT[n] = $8 / 1024
            wallE[n] = $10; cpuE[n] = $11; rssE[n] = $12 / 1024
            wallRT[n] = $2 / $6; cpuRT[n] = $3 / $7; rssRT[n] = $4 / $8
            wallRE[n] = $2 / $10; cpuRE[n] = $3 / $11; rssRE[n] = $4 / $12
        }
        END {
            printf "  %-21s %-24s %s\n", "ours against", "the text floor", "the empty window"
            ratios("wall to first frame", wallRT, wallRE, n)
            ratios("CPU to first frame", cpuRT, cpuRE, n)
            ratios("peak RSS", rssRT, rssRE, n)
            printf "  %-21s %-25s %-25s %s\n", "median (min-max)", "ours", "text floor", "empty window"
            figures("wall to first frame", "ms", wall, wallT, wallE, n)
            figures("CPU to first frame", "ms", cpu, cpuT, cpuE, n)
            figures("peak RSS", "MB", rss, rssT, rssE, n)
        }'
}

# One probe run: "wall cpu rss", with the clock read just before the process is started.
probe() {
    local line
    line=$(BENCH_LAUNCH_US=${EPOCHREALTIME/./} "$PROBE" "$@")
    echo "$line" | sed -E 's/wall_ms=([^ ]+) cpu_ms=([^ ]+) maxrss_kb=([^ ]+)/\1 \2 \3/'
}

series() {
    local platform=$1 rounds=$2 work
    work=$(mktemp -d)
    probe >/dev/null
    probe --text >/dev/null
    probe --empty >/dev/null
    for ((i = 1; i <= rounds; i++)); do
        echo "$i $(probe)" >>"$work/ours"
        echo "$i $(probe --text)" >>"$work/text"
        echo "$i $(probe --empty)" >>"$work/empty"
    done
    echo "Start-up under $platform, $rounds rounds after one warm-up round:"
    summarise "$work/ours" "$work/text" "$work/empty"
    rm -r "$work"
}

ROUNDS=${1:-20}
EXTRA_PACKAGES+=(xvfb valgrind)
source scripts/setup.sh
source scripts/display.sh
PROBE="$BUILD/bench/startupprobe"

# As in a desktop session, and quiet about it.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'stop_display; rm -rf "$XDG_RUNTIME_DIR"' EXIT

echo "Machine: $(nproc) cores, $(uname -m), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
QT_QPA_PLATFORM=offscreen series offscreen "$ROUNDS"
if command -v Xvfb >/dev/null; then
    start_display 1920x1080x24
    QT_QPA_PLATFORM=xcb series "Xvfb (xcb)" "$ROUNDS"
    stop_display
fi

# The instructions of one probe from main to its first frame, in the phases its start marks
# (set-up of the application and its style, construction of the window, showing it, the event
# loop up to the frame), each less the font resolution inside it (the font database filled from
# the system's font configuration, and each font matched and loaded): "setup construction show
# paint fonts database", where fonts includes the database.
count() {
    local out part
    out=$(mktemp -d)
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect=main \
        --dump-before='*beginConstruction*' --dump-before='*beginShow*' \
        --dump-before='*beginEventLoop*' --callgrind-out-file="$out/cg" "$PROBE" "$@" \
        >/dev/null 2>&1
    for part in "$out/cg.1" "$out/cg.2" "$out/cg.3" "$out/cg"; do
        callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$part" | awk '
            { gsub(/,/, "", $1) }
            /PROGRAM TOTALS/ { total = $1 }
            /:QFontDatabasePrivate::ensureFontDatabase\(\) / { database += $1 }
            /:QFontDatabasePrivate::load\(QFontPrivate const\*, int\) / { engines += $1 }
            END { print total + 0, database + engines, database + 0 }'
    done | awk '
        { net[NR] = $1 - $2; fonts += $2; database += $3 }
        END { print net[1], net[2], net[3], net[4], fonts, database }'
    rm -r "$out"
}

echo "Instructions from main to the first frame (callgrind, offscreen):"
ours=$(count)
text=$(count --text)
empty=$(count --empty)
awk -v a="$ours" -v t="$text" -v e="$empty" 'BEGIN {
    split(a, A); split(t, T); split(e, E)
    for (i = 1; i <= 5; i++) { totalA += A[i]; totalT += T[i]; totalE += E[i] }
    if (!totalA || !totalT || !totalE) { print "  callgrind gave no count"; exit 1 }
    printf "  ours against the text floor %.3fx, against the empty window %.2fx\n",
        totalA / totalT, totalA / totalE
    printf "  %-34s %10s %10s %10s %10s\n", "millions, by phase", "ours", "text floor",
        "over it", "empty"
    split("application and style set-up|widget construction|polish and first layout|first paint|font resolution", label, "|")
    for (i = 1; i <= 5; i++)
        printf "  %-34s %10.2f %10.2f %+10.2f %10.2f\n", label[i], A[i] / 1e6, T[i] / 1e6,
            (A[i] - T[i]) / 1e6, E[i] / 1e6
    printf "  %-34s %10.2f %10.2f %+10.2f %10.2f\n", "  of which the font database",
        A[6] / 1e6, T[6] / 1e6, (A[6] - T[6]) / 1e6, E[6] / 1e6
    printf "  %-34s %10.2f %10.2f %+10.2f %10.2f\n", "total", totalA / 1e6, totalT / 1e6,
        (totalA - totalT) / 1e6, totalE / 1e6 }'

echo "Event paths (Qt Test benchmark, offscreen), microseconds per event:"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/eventbench" -csv -median 3 solve enter reset 2>/dev/null | awk -F, '
    /^"/ {
        gsub(/"/, "")
        us = $4 * 1000
        if ($1 == "solve") {
            split($2, tag, " ")
            if (!(tag[1] in click)) buttons[++n] = tag[1]
            if (tag[2] == "mouse") mouse[tag[1]] = us; else click[tag[1]] = us
        } else if ($1 == "enter") {
            enters[++m] = $2; enter[$2] = us
        } else {
            reset[$2] = us
        }
    }
    END {
        printf "  %-22s %10s %10s\n", "\"?\" button", "click()", "mouse"
        for (i = 1; i <= n; i++) printf "  %-22s %10.2f %10.2f\n", buttons[i], click[buttons[i]], mouse[buttons[i]]
        for (i = 1; i <= m; i++) printf "  %-22s %10.2f\n", "Enter in " enters[i], enter[enters[i]]
        printf "  %-22s %10.2f %10.2f   (refilling, %.2f, taken off)\n", "reset button",
            reset["refill + click()"] - reset["refill alone"], reset["refill + mouse"] - reset["refill alone"],
            reset["refill alone"]
        print "  (mouse: press and release, with the repaints the toolkit makes at once for the button"
        print "   and, with them, the painting of what the click changed)"
    }'

# Last, as it fails the run: each benchmark with a budget, the lists of the fields' menus among them.
bench/budgets.sh "$BUILD" 3

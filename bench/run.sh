#!/usr/bin/env bash
# Measures the calculator's start against an empty Qt window of the same size, and the time of
# each event path. Usage: bench/run.sh [pairs]   (20 pairs by default)
#
# Start-up: the two probes run interleaved, ours then the empty one, after one warm-up pair,
# under the offscreen platform and under Xvfb. Wall time counts from the launch of the process
# to its first completely painted frame; CPU time and peak RSS are the process's own up to then.
# Instructions are counted by callgrind from main to the first frame, offscreen. For reference,
# the bare window that draws one line of text (startupprobe --text) is measured after the pairs:
# the cost of the toolkit's text machinery, which the empty window never starts.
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
    }'

# The ratios of one series are computed from its records: "pair wall cpu rss" for each probe.
summarise() {
    local ours=$1 empty=$2
    paste -d' ' "$ours" "$empty" | awk "$MEDIAN"'
        function low(values, n,    i, m) { m = values[1]; for (i = 2; i <= n; i++) if (values[i] < m) m = values[i]; return m }
        function high(values, n,    i, m) { m = values[1]; for (i = 2; i <= n; i++) if (values[i] > m) m = values[i]; return m }
        function row(label, unit, a, b, r, n) {
            printf "  %-20s %9.2f %s (%.2f-%.2f)   %9.2f %s (%.2f-%.2f)   %6.3fx (%.3f-%.3f)\n", label,
                median(a, n), unit, low(a, n), high(a, n), median(b, n), unit, low(b, n), high(b, n),
                median(r, n), low(r, n), high(r, n)
        }
        {
            n++
            wallA[n] = $2; cpuA[n] = $3; rssA[n] = $4 / 1024
            wallB[n] = $6; cpuB[n] = $7; rssB[n] = $8 / 1024
            wallR[n] = $2 / $6; cpuR[n] = $3 / $7; rssR[n] = $4 / $8
        }
        END {
            print "  per pair, ours/empty:  wall    cpu     peak RSS"
            for (i = 1; i <= n; i++) printf "    pair %2d            %6.3f  %6.3f  %6.3f\n", i, wallR[i], cpuR[i], rssR[i]
            printf "  %-20s %-30s %-30s %s\n", "median (min-max)", "ours", "empty", "ratio ours/empty"
            row("wall to first frame", "ms", wallA, wallB, wallR, n)
            row("CPU to first frame", "ms", cpuA, cpuB, cpuR, n)
            row("peak RSS", "MB", rssA, rssB, rssR, n)
        }'
}

# The medians of the runs of the bare window with one line of text, and ours against them.
reference() {
    paste -d' ' "$1" "$2" | awk "$MEDIAN"'
        { n++; wallA[n] = $2; cpuA[n] = $3; rssA[n] = $4; wallT[n] = $6; cpuT[n] = $7; rssT[n] = $8 }
        END {
            printf "  reference, one line of text: wall %.2f ms, CPU %.2f ms, peak RSS %.2f MB (medians);\n",
                median(wallT, n), median(cpuT, n), median(rssT, n) / 1024
            printf "  ours against it: %.3fx, %.3fx, %.3fx\n", median(wallA, n) / median(wallT, n),
                median(cpuA, n) / median(cpuT, n), median(rssA, n) / median(rssT, n)
        }'
}

# One probe run: "wall cpu rss", with the clock read just before the process is started.
probe() {
    local line
    line=$(BENCH_LAUNCH_US=${EPOCHREALTIME/./} "$PROBE" "$@")
    echo "$line" | sed -E 's/wall_ms=([^ ]+) cpu_ms=([^ ]+) maxrss_kb=([^ ]+)/\1 \2 \3/'
}

series() {
    local platform=$1 pairs=$2 work
    work=$(mktemp -d)
    probe >/dev/null
    probe --empty >/dev/null
    for ((i = 1; i <= pairs; i++)); do
        echo "$i $(probe)" >>"$work/ours"
        echo "$i $(probe --empty)" >>"$work/empty"
    done
    for ((i = 1; i <= pairs; i++)); do
        echo "$i $(probe --text)" >>"$work/text"
    done
    echo "Start-up under $platform, $pairs pairs after one warm-up pair:"
    summarise "$work/ours" "$work/empty"
    reference "$work/ours" "$work/text"
    rm -r "$work"
}

# Run again inside xvfb-run, with its display.
if [ "${1:-}" = --series ]; then
    PROBE=$2
    series "$3" "$4"
    exit
fi

PAIRS=${1:-20}
EXTRA_PACKAGES=(xvfb xauth valgrind)
source scripts/setup.sh
PROBE="$BUILD/bench/startupprobe"

# As in a desktop session, and quiet about it.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

echo "Machine: $(nproc) cores, $(uname -m), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
QT_QPA_PLATFORM=offscreen series offscreen "$PAIRS"
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        "$0" --series "$PROBE" "Xvfb (xcb)" "$PAIRS"
fi

echo "Instructions from main to the first frame (callgrind, offscreen):"
count() {
    local out
    out=$(mktemp)
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect=main \
        --callgrind-out-file="$out" "$PROBE" "$@" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
    rm -f "$out"
}
ours=$(count)
empty=$(count --empty)
text=$(count --text)
awk -v a="$ours" -v b="$empty" -v t="$text" 'BEGIN {
    if (!a || !b || !t) { print "  callgrind gave no count"; exit 1 }
    printf "  ours %d   empty %d   ratio %.3fx\n", a, b, a / b
    printf "  reference, one line of text: %d   ours against it %.3fx\n", t, a / t }'

echo "Event paths (Qt Test benchmark, offscreen), microseconds per event:"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/eventbench" -csv -median 3 2>/dev/null | awk -F, '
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

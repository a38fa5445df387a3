#!/usr/bin/env bash
# Instructions per physics step of the frame-cost benchmarks, counted by callgrind
# only inside the step functions (start-up, loading and warm-up are not counted):
#   (a) the game's ragdolls on a floor against bare Bullet's, four of each;
#   (b) the one-person Combat game against bare Bullet's four ragdolls;
#   the scaling: instructions per ragdoll step at 4, 16 and 64 ragdolls against 4.
# The wall clock on a shared machine moves too much for these comparisons;
# instruction counts do not.
#
# usage: scripts/bench-callgrind.sh [BUILD_DIR]   (default: build)
# Shorter or longer runs: PG_BENCH_STEPS (Combat and bare steps, here 600),
# PG_BENCH_RAGDOLL_STEPS (ragdoll steps per count, here 3200), PG_BENCH_SEED (the Combat
# game's seed, 1). Runs in parallel:
# PG_CALLGRIND_JOBS (4). The callgrind files stay in PG_CALLGRIND_DIR
# (a new temporary folder) for callgrind_annotate.
set -euo pipefail

build="${1:-build}"
bench="$build/partygame_bench"
if [[ ! -x "$bench" ]]; then
  echo "bench-callgrind: no $bench (build with PG_BUILD_BENCH=ON)" >&2
  exit 1
fi
for tool in valgrind callgrind_annotate python3; do
  command -v "$tool" >/dev/null || { echo "bench-callgrind: $tool is not installed" >&2; exit 1; }
done

export PG_BENCH_STEPS="${PG_BENCH_STEPS:-600}"
export PG_BENCH_RAGDOLL_STEPS="${PG_BENCH_RAGDOLL_STEPS:-3200}"
export PG_BENCH_REPS=1
parallel="${PG_CALLGRIND_JOBS:-4}"
out="${PG_CALLGRIND_DIR:-$(mktemp -d -t pg-callgrind.XXXXXX)}"
mkdir -p "$out"

# name -> benchmark filter
declare -A filters=(
  [combat]='^BM_CombatFrameAgainstBareBullet'
  [arena4]='^BM_RagdollsInOneArena/4/'
  [arena16]='^BM_RagdollsInOneArena/16/'
  [arena64]='^BM_RagdollsInOneArena/64/'
  [bare4]='^BM_BareRagdollsInOneArena/4/'
  [bare16]='^BM_BareRagdollsInOneArena/16/'
  [bare64]='^BM_BareRagdollsInOneArena/64/'
)

run_one() {
  local name="$1"
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.callgrind" \
    --collect-atstart=no \
    --toggle-collect='*runArenaFrames*' --toggle-collect='*stepBare*' --toggle-collect='*playCombatInPlay*' \
    "$bench" --benchmark_filter="${filters[$name]}" \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1 || { echo "bench-callgrind: $name failed, see $out/$name.log" >&2; return 1; }
  # Inclusive instructions of each step function.
  callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$out/$name.callgrind" >"$out/$name.annotate" 2>/dev/null
}

echo "callgrind runs in $out (steps: Combat/bare $PG_BENCH_STEPS, arena $PG_BENCH_RAGDOLL_STEPS ragdoll steps)"
pids=()
failed=0
for name in combat arena64 bare64 arena16 bare16 arena4 bare4; do
  run_one "$name" &
  pids+=($!)
  while (( $(jobs -rp | wc -l) >= parallel )); do wait -n || failed=1; done
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
(( failed == 0 )) || exit 1

python3 - "$out" <<'PY'
import json, re, sys
out = sys.argv[1]

def inclusive(name, function):
    """The inclusive instruction count of `function` in a run's annotation."""
    total = 0
    with open(f"{out}/{name}.annotate") as f:
        for line in f:
            m = re.match(r"\s*([\d,]+)\s.*\b" + function + r"\(", line)
            if m:
                total = max(total, int(m.group(1).replace(",", "")))
    if total == 0:
        sys.exit(f"bench-callgrind: no {function} in {name}'s profile")
    return total

def counter(name, key):
    with open(f"{out}/{name}.json") as f:
        runs = [b for b in json.load(f)["benchmarks"] if b.get("run_type") != "aggregate"]
    return sum(b[key] for b in runs)

arena, bare = {}, {}
for n in (4, 16, 64):
    arena[n] = inclusive(f"arena{n}", "runArenaFrames") / counter(f"arena{n}", "physics_steps")
    bare[n] = inclusive(f"bare{n}", "stepBare") / counter(f"bare{n}", "physics_steps")
game = inclusive("combat", "playCombatInPlay") / counter("combat", "game_steps")
bare_combat = inclusive("combat", "stepBare") / counter("combat", "bullet_steps")

M = 1e6
print("\ninstructions per physics step")
print(f"(a) game ragdolls x4   {arena[4] / M:7.3f} M   bare Bullet x4 {bare[4] / M:7.3f} M   ratio {arena[4] / bare[4]:.2f}")
print(f"(b) Combat, 1 person   {game / M:7.3f} M   bare Bullet x4 {bare_combat / M:7.3f} M   ratio {game / bare_combat:.2f}")
print("\ninstructions per ragdoll step, against 4 ragdolls")
print(f"{'ragdolls':>8}  {'game':>10} {'x4':>6}  {'bare':>10} {'x4':>6}")
for n in (4, 16, 64):
    g, b = arena[n] / n, bare[n] / n
    print(f"{n:>8}  {g / M:8.3f} M {g / (arena[4] / 4):6.2f}  {b / M:8.3f} M {b / (bare[4] / 4):6.2f}")
PY

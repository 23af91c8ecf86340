# Shared by ./run, ./test and the CI scripts: install what is missing from Debian, then
# configure and build. Sourced, not run.

SUITE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building the programs and running them needs (./run); the build assembles the suite's
# own Z80 programs with pasmo.
SUITE_PACKAGES=(
  cmake ninja-build g++ pkg-config fonts-liberation pasmo
  qt6-base-dev qt6-translations-l10n libgif-dev libjpeg62-turbo-dev
)

# What the tests and benchmarks link, and clang with its sanitizer and libFuzzer runtimes for
# the asan and fuzz presets (./test and CI).
SUITE_TEST_PACKAGES=(
  clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libz80ex-dev
)

# What ./test --bench adds: a camera's photograph (mate-backgrounds' largest, 5640 x 3172 from a
# Sony DSC-RX100M4) that prismut's command-line benchmark converts beside its synthetic picture.
# 46 MB, so never among the packages every test run installs.
SUITE_BENCH_PACKAGES=(mate-backgrounds)

# Installs every package of the arguments that dpkg does not know as installed.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds the given CMake preset.
build_preset() {
  local preset="$1"
  cd "$SUITE_ROOT" || return 1
  if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" || return 1
  fi
  cmake --build --preset "$preset" || return 1
}

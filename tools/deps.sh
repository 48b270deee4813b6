# Shared by ./run and ./test: makes sure the build tools are present.
# Installs what is missing with apt-get when running as root; otherwise says
# exactly what to install and stops.

drillcalc_need_packages() {
    local missing=()
    command -v cmake >/dev/null 2>&1 || missing+=(cmake)
    command -v g++ >/dev/null 2>&1 || missing+=(g++)
    command -v make >/dev/null 2>&1 || missing+=(make)
    local pkg
    for pkg in "$@"; do
        case "$pkg" in
            libgtest-dev) [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev) ;;
            libbenchmark-dev) [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev) ;;
            *) command -v "${pkg%%:*}" >/dev/null 2>&1 || missing+=("${pkg#*:}") ;;
        esac
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "Installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null ||
            { echo "apt-get could not install: ${missing[*]}" >&2; return 1; }
    else
        echo "Missing: ${missing[*]}" >&2
        echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
}

drillcalc_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

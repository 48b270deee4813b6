# Shared by the optional steps of ./test (static checks, fuzzing): tools that
# improve the checks but are not needed to build or test the program.
# Installs what is missing with apt-get when running as root; otherwise says
# what to install, and the caller skips its step instead of failing.

# drillcalc_optional_tool STEP COMMAND PACKAGE...
# Returns 0 when COMMAND is available (installing PACKAGEs if need be),
# 1 after saying that STEP is skipped.
drillcalc_optional_tool() {
    local step=$1 cmd=$2
    shift 2
    command -v "$cmd" >/dev/null 2>&1 && return 0
    drillcalc_try_install "$@"
    command -v "$cmd" >/dev/null 2>&1 && return 0
    echo "Skipping $step: '$cmd' is not installed (install it with:  sudo apt-get install $*)" >&2
    return 1
}

# drillcalc_try_install PACKAGE...: apt-get install as root, silently giving
# up otherwise.
drillcalc_try_install() {
    [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1 || return 0
    echo "Installing: $*"
    { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null; } ||
        echo "apt-get could not install: $*" >&2
}

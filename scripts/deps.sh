# Installs the Debian packages named in the arguments that are not installed yet.
# Sourced by scripts/run and scripts/test.
ozmira_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

OZMIRA_BUILD_PACKAGES=(build-essential cmake pkg-config libgtkmm-4.0-dev libglib2.0-dev-bin
    libgtest-dev libbenchmark-dev)

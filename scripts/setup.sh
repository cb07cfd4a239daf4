# Shared by ./run, ./test and ./bench, which source it from the project's root.

# Installs the packages of packages.txt that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in $(grep -v '^#' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing: ${missing[*]}" >&2
            echo "Installing them needs root: run this once as root, or as root:" \
                "apt-get install --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]
build() {
    install_packages
    cmake --preset "$1" --log-level=WARNING >/dev/null
    cmake --build --preset "$1" --target "${2:-all}"
}

# The C and C++ sources, separated by zero bytes.
sources() {
    find . \( -name .git -o -name build -o -name 'build-*' \) -prune -o \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0
}

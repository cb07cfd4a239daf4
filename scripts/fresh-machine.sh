#!/usr/bin/env bash
# Tries the README's two commands on a bare Debian 12: makes a root with debootstrap, clones this repository's branch
# into it and runs ./run --demo, then ./test, each timed. Run as root:
#   scripts/fresh-machine.sh ROOT [BRANCH] [JOBS]
# ROOT is made if it does not exist, BRANCH is the current branch by default, JOBS the number of processors the two
# commands get (8 by default). The mirror is the one apt uses here, or MIRROR if set. ./test runs in a network of its
# own, so that its displays and its Firebird server meet nothing else on this machine. Logs go to ROOT.log.d, and what
# was mounted is unmounted at the end; remove ROOT with rm -rf when done.
set -euo pipefail
((EUID == 0)) || { echo "This needs root (debootstrap, chroot, mount)." >&2; exit 1; }
root=$(realpath -m "$1")
repository=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
branch=${2:-$(git -C "$repository" branch --show-current)}
jobs=${3:-8}
logs=$root.log.d
mkdir -p "$logs"

# The mirror of the first Debian source that apt uses here.
mirror=${MIRROR:-$(grep -hs -m1 -oP '^URIs:\s*\K\S+/debian(?=/?\s*$)' /etc/apt/sources.list.d/*.sources ||
    grep -hs -m1 -oP '^deb\s+\K\S+/debian(?=/?\s)' /etc/apt/sources.list)}
mirror=${mirror:?"Found no Debian mirror in apt's sources: set MIRROR."}

if [[ ! -e $root/etc/debian_version ]]; then
    echo "Making a bare Debian 12 in $root from $mirror"
    debootstrap bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
        { tail "$logs/debootstrap.log" >&2; exit 1; }
    # The same sources as here, with the updates and security releases a new installation has.
    if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null; then
        rm -f "$root/etc/apt/sources.list"
        cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" 2>/dev/null ||
            echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
    fi
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

mounted=()
unmount() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do umount "${mounted[index]}" || true; done
}
trap unmount EXIT
mountIn() { # mountIn TARGET MOUNT-ARGUMENTS...
    local target=$root/$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}
mountIn proc -t proc proc
mountIn sys -t sysfs sys
mountIn dev --bind /dev
mountIn dev/pts --bind /dev/pts
mountIn dev/shm -t tmpfs shm

source=/src/praximo
rm -rf "${root:?}$source"
git clone -q --branch "$branch" "$repository" "$root$source"

# runTimed NAME [--own-network] COMMAND...: runs in the root in a new login of root, each line of output timed.
runTimed() {
    local name=$1 network=()
    shift
    [[ $1 != --own-network ]] || { network=(unshare --net sh -c 'ip link set lo up && exec "$0" "$@"'); shift; }
    echo "$name: $(uptime)" | tee "$logs/$name.log"
    local start=$SECONDS status=0
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs "${network[@]}" taskset -c "0-$((jobs - 1))" chroot "$root" \
        su --login --whitelist-environment=CMAKE_BUILD_PARALLEL_LEVEL --command "cd $source && $*" </dev/null 2>&1 |
        while IFS= read -r line; do printf '%(%s)T %s\n' -1 "$line"; done >>"$logs/$name.log" || status=$?
    echo "$name: $((SECONDS - start)) s, exit status $status; $(uptime)" | tee -a "$logs/$name.log"
    # When each step began, in seconds from the start: the builds, the tests and their end.
    awk -v name="$name" '$1 !~ /^[0-9]+$/ { next }
        !start { start = $1; printf "%s: 0 start", name }
        / \[1\/[0-9]+\] / { printf ", %d build", $1 - start }
        / Test project / { printf ", %d tests", $1 - start }
        / Total Test time / { printf ", %d tests done", $1 - start }
        { last = $1 }
        END { printf ", %d end\n", last - start }' "$logs/$name.log"
    return "$status"
}

runTimed run ./run --demo
runTimed test --own-network ./test

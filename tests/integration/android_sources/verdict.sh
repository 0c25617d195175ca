# shellcheck shell=sh
# Sourced by the legs once they have built: what every component needs
# and loads, the scenarios (scenarios.sh), and the two suites. The leg sets
# out (the components' folder), extra_built (more of them there), prog, libdir, rootlibs (other folders of
# the libraries they load), emu, arch, state
# (the names the state file defines in libbase) and failures (its list of
# the suites' failures).

# Every program and library built, and what each needs: Android's liblog,
# which lies in the folder of their RUNPATH where Debian has it, in none.
built="adb fastboot img2simg simg2img ziptool libbase.so.0 libcutils.so.0 libziparchive.so.0 \
    libbacktrace.so.0 libutils.so.0 libsparse.so.0${extra_built:+ $extra_built}"
libpath=$out:$libdir${rootlibs:+:$rootlibs}
for f in $built; do
    check "$f needs and loads this library, and no liblog" no_liblog "$out/$f"
done
for f in "$prog" "$build/libbase_test" "$build/libutils_test"; do
    check "${f##*/} needs and loads this library, and no liblog" no_liblog "$f"
done
# libbase's suite logs from a constructor, before main and InitLogging:
# with no logger set, that LOG goes through stdout's buffer as every
# message does, ahead of what the program prints next (gtest's list).
# shellcheck disable=SC2086
first=$(LD_LIBRARY_PATH=$libpath $emu "$build/libbase_test" --gtest_list_tests | head -n 1)
check "a LOG before InitLogging prefixes gtest's list on stdout: $first" \
    eval 'case $first in foobar?*.) ;; *) false ;; esac'
# The Android names they need, each given by this library or the state file
# (in libbase).
given=$( (android_names "$libdir/libtesk_utils.so" --defined-only
    android_names "$out/libbase.so.0" --defined-only) | LC_ALL=C sort -u)
needed=$(for f in $built; do android_names "$out/$f" --undefined-only; done | LC_ALL=C sort -u)
check "every Android name they need is given" same "$(printf '%s\n' "$needed" | LC_ALL=C comm -23 - \
    "$(printf '%s\n' "$given" >"$build/given" && echo "$build/given")")" ""
check "libbase.so defines the calls of the state, and no others" \
    same "$(android_names "$out/libbase.so.0" --defined-only)" "$state"

. "$here/scenarios.sh"

if [ -n "$emu" ] && [ "$jobs" -lt 4 ]; then
    echo "subset: fewer than 4 cores; under qemu the suites are built and linked, not run (they run on amd64)"
else
    echo "subset: all (${arch:-the host}, $jobs cores)"
    run_suite "$build/libbase_test" "$failures"
    run_suite "$build/libutils_test" "$failures"
fi

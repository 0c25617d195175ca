# shellcheck shell=sh
# Sourced by the legs once they have built: the porter's program (program.cpp)
# and Android's tools on real input, every name bound at start. The leg
# sets prog, out (the tools' folder), libpath, build and emu (the runner).

# The program from the build folder; its standard output into a pipe, and
# its standard error and status kept (in a subshell, whose shell says
# "Aborted" on its own standard error).
cd "$build"
run() { # PROGRAM ARG...
    { rc=0
      # shellcheck disable=SC2086
      (LD_BIND_NOW=1 LD_LIBRARY_PATH=$libpath exec $emu "$@" 2>stderr) || rc=$?
      echo "$rc" >status; } | cat
    # What qemu says of a signal, in place of the shell.
    [ -z "$emu" ] || sed -i '/^qemu: uncaught target signal/d' stderr
}
# WANTED_OUTPUT WANTED_STATUS ARG...: what the program prints and returns,
# and nothing on standard error.
prints() {
    wanted=$1 status=$2
    shift 2
    got=$(run "$prog" "$@")
    same "$got" "$wanted" && same "$(cat status)" "$status" && same "$(cat stderr)" ""
}
rm -rf good.zip damaged.zip extracted status
check "libziparchive writes an archive" prints "" 0 zip good.zip hello.txt "Hello from a zip"
# Messages are printed as they are, without a newline.
check "libbase logs at INFO and above when no minimum is set" \
    prints "extracting good.zipextracted hello.txt" 0 unzip good.zip "$build/extracted"
check "the archive's entry is extracted" same "$(cat extracted/hello.txt)" "Hello from a zip"
check "a minimum of DEBUG lets libbase's DEBUG through" \
    prints "extracting good.ziphello.txt, 16 bytesextracted hello.txt" 0 unzip good.zip "$build/extracted" d
check "libcutils' own error, and libbase's warning" \
    prints "extracting good.zipRelative paths are not allowed: rel/hello.txtskipped hello.txt" 0 unzip good.zip rel
check "a minimum of ERROR filters libbase's INFO and WARNING, not the library's ALOGE" \
    prints "Relative paths are not allowed: rel/hello.txt" 0 unzip good.zip rel e
# libbase's default logger prints as __android_log_print does: a message
# cut at 255 bytes, and one that begins "This application" not at all.
long=$(printf '%0300d' 0)
check "a LOG of 300 bytes prints its first 255" prints "$(printf '%0255d' 0)" 0 say "$long"
check "a LOG beginning \"This application\" prints nothing; the next prints" \
    prints "after" 0 say "This application logs" "after"
# An archive cut short, as a download broken off: libziparchive's message,
# then the failed CHECK's, both through the pipe before the abort.
head -c 60 good.zip >damaged.zip
check "a damaged archive: the failed CHECK's message reaches the pipe, then abort" \
    prints "extracting damaged.zipZip: EOCD not found, damaged.zip is not zipCheck failed: error == 0 Invalid file" \
    134 unzip damaged.zip "$build/extracted"

# Android's tools as their users run them, where the leg built them: the
# text they print is their own; where this library prints (libziparchive's
# message), byte for byte.
# PROGRAM ARG...: status 0, and nothing on standard error.
runs() {
    run "$@" >stdout && same "$(cat status)" 0 && same "$(cat stderr)" ""
}
has() { # FILE TEXT
    grep -qF -- "$2" "$1" || { cat "$1"; return 1; }
}
if [ -x "$out/ziptool" ]; then
    check "ziptool extracts an entry of a real archive" \
        same "$(run "$out/ziptool" unzip -p good.zip hello.txt):$(cat status)" "Hello from a zip:0"
    check "ziptool on a damaged archive: libziparchive's message on standard output, as printed" \
        same "$(run "$out/ziptool" unzip -l damaged.zip):$(cat status):$(cat stderr)" \
        "Zip: EOCD not found, damaged.zip is not zip:1:unzip: couldn't open damaged.zip: Invalid file"
fi
if [ -x "$out/adb" ]; then
    check "adb version" eval 'runs "$out/adb" version && has stdout "Android Debug Bridge version 1.0.41"'
    check "adb --help" eval 'runs "$out/adb" --help && has stdout " keygen FILE"'
    rm -f adbkey adbkey.pub
    # adb's logger, set through libbase's state, says so on standard error.
    check "adb keygen writes a key pair, and its LOG(INFO) reaches adb's logger" eval \
        'run "$out/adb" keygen adbkey >stdout && same "$(cat status)" 0 && has stderr "generate_key(adbkey)..." &&
         has adbkey "BEGIN PRIVATE KEY" && test -s adbkey.pub'
    # With ADB_TRACE, adb's logger gets its tracing too.
    check "adb's logger receives adb's traces through libbase" eval \
        'ADB_TRACE=all run "$out/adb" version >stdout && has stderr "adb_trace.cpp" && has stderr " Android Debug Bridge version"'
fi
if [ -x "$out/fastboot" ]; then
    check "fastboot --version" eval 'runs "$out/fastboot" --version && has stdout "fastboot version"'
fi
if [ -x "$out/img2simg" ]; then
    # An image of 4 MiB, mostly holes, with data in a few blocks.
    rm -f raw.img sparse.img back.img
    truncate -s 4M raw.img
    for at in 0 37 512 1023; do
        printf 'block %s of a raw image\n' "$at" | dd of=raw.img bs=4096 seek="$at" conv=notrunc status=none
    done
    check "img2simg writes a sparse image, smaller" eval \
        'runs "$out/img2simg" raw.img sparse.img && test "$(wc -c <sparse.img)" -lt 100000'
    check "simg2img writes it back, equal (cmp)" eval 'runs "$out/simg2img" sparse.img back.img && cmp raw.img back.img'
fi
if [ -x "$out/aapt" ]; then
    # A tiny APK: a manifest and one string.
    rm -rf apk && mkdir -p apk/res/values
    printf '%s\n' '<?xml version="1.0" encoding="utf-8"?>' \
        '<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="org.libtesk.demo"/>' \
        >apk/AndroidManifest.xml
    printf '%s\n' '<resources><string name="app_name">Demo</string></resources>' >apk/res/values/strings.xml
    check "aapt package makes a tiny APK" eval \
        'runs "$out/aapt" package -f -M apk/AndroidManifest.xml -S apk/res -F apk/demo.apk && test -s apk/demo.apk'
    check "aapt dump badging reads it back" eval \
        'runs "$out/aapt" dump badging apk/demo.apk &&
         same "$(head -n 1 stdout)" "package: name='"'org.libtesk.demo' versionCode='' versionName=''"'"'
    check "aapt on a missing APK: libandroidfw's message on standard output, as printed" \
        same "$(run "$out/aapt" dump badging missing.apk):$(cat status):$(cat stderr)" \
        "Asset path missing.apk is neither a directory nor file (type=1).:1:ERROR: dump failed because assets could not be loaded"
    check "split-select generates the APK's rules" eval \
        'runs "$out/split-select" --generate --base apk/demo.apk && same "$(head -n 1 stdout)" "["'
fi

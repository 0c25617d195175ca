// A porter's program on Debian's libbase, libcutils and libziparchive, for
// the android_sources legs (scenarios.sh): it logs as Android code does,
// through libbase's LOG and CHECK and the libraries' own ALOG calls.
// usage: android_sources zip ZIP NAME TEXT        an archive of one entry
//        android_sources unzip ZIP DIR [SEVERITY]  extracts ZIP into DIR;
//          SEVERITY, a letter of v d i w e (as ANDROID_LOG_TAGS spells them),
//          is libbase's minimum
//        android_sources say TEXT...               each TEXT through LOG(INFO)
#include <android-base/logging.h>
#include <android-base/unique_fd.h>
#include <cutils/fs.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <ziparchive/zip_archive.h>
#include <ziparchive/zip_writer.h>

#include <string>

static int zip(const char* path, const char* name, const char* text) {
  FILE* file = fopen(path, "wb");
  CHECK(file != nullptr) << path;
  ZipWriter writer(file);
  CHECK(writer.StartEntry(name, ZipWriter::kCompress) == 0);
  CHECK(writer.WriteBytes(text, strlen(text)) == 0);
  CHECK(writer.FinishEntry() == 0);
  CHECK(writer.Finish() == 0);
  return fclose(file) == 0 ? 0 : 1;
}

static int unzip(const char* path, const std::string& dir) {
  LOG(INFO) << "extracting " << path;
  ZipArchiveHandle archive;
  int32_t error = OpenArchive(path, &archive);
  CHECK(error == 0) << ErrorCodeString(error);
  void* cookie;
  CHECK(StartIteration(archive, &cookie) == 0);
  ZipEntry entry;
  std::string name;
  while (Next(cookie, &entry, &name) == 0) {
    LOG(DEBUG) << name << ", " << entry.uncompressed_length << " bytes";
    std::string out = dir + "/" + name;
    // libcutils makes the folders, and says why it cannot.
    if (fs_mkdirs(out.c_str(), 0700) != 0) {
      LOG(WARNING) << "skipped " << name;
      continue;
    }
    android::base::unique_fd fd(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    CHECK(fd != -1) << out;
    CHECK(ExtractEntryToFile(archive, &entry, fd) == 0) << name;
    LOG(INFO) << "extracted " << name;
  }
  EndIteration(cookie);
  CloseArchive(archive);
  return 0;
}

int main(int argc, char** argv) {
  static const char kSeverities[] = "vdiwe";  // VERBOSE to ERROR
  if (argc == 5 && strcmp(argv[1], "zip") == 0) return zip(argv[2], argv[3], argv[4]);
  if ((argc == 4 || argc == 5) && strcmp(argv[1], "unzip") == 0) {
    if (argc == 5) {
      const char* severity = strchr(kSeverities, argv[4][0]);
      CHECK(severity != nullptr && argv[4][0] != '\0') << argv[4];
      android::base::SetMinimumLogSeverity(
          static_cast<android::base::LogSeverity>(severity - kSeverities));
    }
    return unzip(argv[2], argv[3]);
  }
  if (argc >= 3 && strcmp(argv[1], "say") == 0) {
    for (int i = 2; i < argc; i++) LOG(INFO) << argv[i];
    return 0;
  }
  fprintf(stderr, "usage: %s zip ZIP NAME TEXT | unzip ZIP DIR [v|d|i|w|e] | say TEXT...\n", argv[0]);
  return 2;
}

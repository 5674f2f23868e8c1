// Prints what Windows reads from an executable's resources, one "Name=value" line each: the
// fixed file and product versions, the version block's texts (U.S. English, Unicode), the
// sizes of icon 1's images and whether it has a manifest. Usage: kt_version_info FILE.EXE

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 2)
// One image's entry in an icon group resource, 14 bytes long. Without the 2-byte packing the DWORD
// member would pad the struct to 16, and every entry after the first would be read from the wrong
// offset.
struct IconDirectoryEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: kt_version_info FILE.EXE\n", stderr);
    return 2;
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  if (size == 0) {
    std::fprintf(stderr, "no version resource (error %lu)\n", GetLastError());
    return 1;
  }
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(argv[1], 0, size, block.data())) {
    std::fprintf(stderr, "GetFileVersionInfoW failed (error %lu)\n", GetLastError());
    return 1;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The query gives a pointer into block rather than a copy, so block must outlive its use and
  // nothing is freed here.
  if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
      fixed != nullptr) {
    // Each DWORD holds two 16-bit parts, high one first: an MS of 0x00010002 and an LS of
    // 0x00030000 print as 1.2.3.0.
    std::printf("FixedFileVersion=%d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS),
                LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                LOWORD(fixed->dwFileVersionLS));
    std::printf("FixedProductVersion=%d.%d.%d.%d\n", HIWORD(fixed->dwProductVersionMS),
                LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                LOWORD(fixed->dwProductVersionLS));
  }
  for (const wchar_t* name :
       {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"OriginalFilename",
        L"ProductName", L"ProductVersion", L"LegalCopyright"}) {
    // 0409 is the language and 04B0 (1200) the code page, both in hex. A text that is absent from
    // this block prints no line and is not an error.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    wchar_t* value = nullptr;
    if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) &&
        value != nullptr) {
      const std::wstring key(name);
      std::printf("%ls=%ls\n", key.c_str(), value);
    }
  }

  // Mapped as data, the file's code never runs, but its resources can still be found.
  HMODULE module = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    return 1;
  }
  if (HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON)) {
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    // The group starts with three WORDs, the last being the image count, so the count is at offset
    // 4 and the entries follow from 6: the second is at 20.
    const WORD count = *reinterpret_cast<const WORD*>(data + 4);
    std::string sizes;
    for (WORD i = 0; i < count; ++i) {
      IconDirectoryEntry entry;
      std::memcpy(&entry, data + 6 + i * sizeof(IconDirectoryEntry), sizeof(entry));
      // A width of 0 stands for 256.
      if (!sizes.empty()) {
        sizes += ' ';
      }
      sizes += std::to_string(entry.width == 0 ? 256 : entry.width);
    }
    std::printf("IconSizes=%s\n", sizes.c_str());
  }
  // An executable keeps its manifest under ID 1.
  std::printf("Manifest=%s\n",
              FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST) != nullptr ? "yes" : "no");
  FreeLibrary(module);
  return 0;
}

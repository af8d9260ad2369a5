#include "adapters/win32/native/NativeFiles.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include "adapters/win32/native/NativeSystem.h"
#include "text/Format.h"
#include "text/Translate.h"

namespace native {

std::string LocalAppDataFolder() {
  char path[MAX_PATH] = {};
  if (::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return {};
  return path;
}

bool CreateFolders(const std::string& folder, std::string& error) {
  const DWORD attributes = ::GetFileAttributesA(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    error = text::Format(tx("not a folder: %s"), {folder});
    return false;
  }
  const auto cut = folder.find_last_of("\\/");
  if (cut != std::string::npos && cut > 2 && !CreateFolders(folder.substr(0, cut), error)) return false;
  if (!::CreateDirectoryA(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    error =
        text::Format(tx("cannot make the folder (%s): %s"), {LastErrorText(), folder});
    return false;
  }
  return true;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
      names.emplace_back(found.cFileName);
  } while (::FindNextFileA(find, &found));
  ::FindClose(find);
  return names;
}

bool ReadInPieces(const std::string& path, const std::function<void(const char*, size_t)>& take) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[16384];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) take(buffer, got);
  ::CloseHandle(file);
  return true;
}

bool RemoveFile(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }

bool ReplaceWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temporary = path + ".new";
  HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = text::Format(tx("cannot create the file (%s): %s"), {LastErrorText(), path});
    return false;
  }
  DWORD written = 0;
  const bool ok = (bytes.empty() || (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                 &written, nullptr) &&
                                     written == bytes.size())) &&
                  ::FlushFileBuffers(file);
  if (!ok)
    error = text::Format(tx("cannot write the file (%s): %s"), {LastErrorText(), path});
  ::CloseHandle(file);
  if (ok && !::MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = text::Format(tx("cannot replace the file (%s): %s"), {LastErrorText(), path});
    ::DeleteFileA(temporary.c_str());
    return false;
  }
  if (!ok) ::DeleteFileA(temporary.c_str());
  return ok;
}

std::string AskSaveFile(std::uintptr_t owner, const std::string& title, const std::string& fileName,
                        const std::string& filter, const std::string& extension) {
  char path[MAX_PATH] = {};
  fileName.copy(path, sizeof path - 1);
  char documents[MAX_PATH] = {};
  ::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = reinterpret_cast<HWND>(owner);
  ofn.lpstrFilter = filter.c_str();  // pairs of NUL-ended texts, ended by one more NUL
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrInitialDir = documents[0] ? documents : nullptr;
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = extension.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!::GetSaveFileNameA(&ofn)) return {};
  return path;
}

}  // namespace native

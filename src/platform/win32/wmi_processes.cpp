// WMI's scripting interfaces (the objects a moniker binds to) in their typed form. Every
// failure ends the listing or the ending quietly: the caller learns nothing of it.

#include "platform/win32/wmi_processes.h"

#include <objbase.h>
#include <oleauto.h>
#include <wbemdisp.h>
#include <windows.h>

#include <utility>

#include "platform/win32/utf16_text.h"

namespace kt::win32 {

namespace {

constexpr wchar_t kServiceMoniker[] = L"winmgmts:{impersonationlevel=impersonate}\\\\localhost";
// Exit code of a process that we end ourselves where the service could not.
constexpr UINT kEndedExitCode = 1;

// Holds a COM interface pointer and releases it.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* pointer) : pointer_(pointer) {}
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ~ComPtr() {
    if (pointer_ != nullptr) {
      pointer_->Release();
    }
  }
  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T** Out() { return &pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  T* pointer_ = nullptr;
};

class Bstr {
 public:
  explicit Bstr(const wchar_t* text) : text_(SysAllocString(text)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(text_); }
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

class Variant {
 public:
  Variant() { VariantInit(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&value_); }
  VARIANT* get() { return &value_; }

  // The value as an unsigned 32-bit number, when it is one or converts to one.
  bool ToUint32(ULONG& number) {
    Variant converted;
    if (FAILED(VariantChangeType(converted.get(), &value_, 0, VT_UI4))) {
      return false;
    }
    number = converted.value_.ulVal;
    return true;
  }

 private:
  VARIANT value_{};
};

// COM stays initialised on this thread while any object of one listing lives.
class ComApartment {
 public:
  ComApartment() {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: already initialised alike, still to be balanced. RPC_E_CHANGED_MODE: the
    // thread is in another apartment already, which serves as well and is not ours to end.
    owned_ = SUCCEEDED(result);
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (owned_) {
      CoUninitialize();
    }
  }

 private:
  bool owned_ = false;
};

bool ReadProperty(ISWbemObject* object, const wchar_t* name, ULONG& number) {
  ComPtr<ISWbemPropertySet> properties;
  ComPtr<ISWbemProperty> property;
  Variant value;
  Bstr property_name(name);
  return SUCCEEDED(object->get_Properties_(properties.Out())) && properties &&
         SUCCEEDED(properties->Item(property_name.get(), 0, property.Out())) && property &&
         SUCCEEDED(property->get_Value(value.get())) && value.ToUint32(number);
}

class WmiProcess : public RunningProcess {
 public:
  // `apartment` is declared first so that it outlives the object.
  WmiProcess(std::shared_ptr<ComApartment> apartment, ComPtr<ISWbemObject> object, DWORD id)
      : apartment_(std::move(apartment)), object_(std::move(object)), id_(id) {}

  void Terminate() override {
    if (!TerminateThroughService()) {
      TerminateById();
    }
  }

 private:
  bool TerminateThroughService() {
    ComPtr<ISWbemObject> out;
    Bstr method(L"Terminate");
    if (FAILED(object_->ExecMethod_(method.get(), nullptr, 0, nullptr, out.Out())) || !out) {
      return false;
    }
    ULONG status = 0;
    return ReadProperty(out.get(), L"ReturnValue", status) && status == 0;
  }

  void TerminateById() {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id_);
    if (process != nullptr) {
      TerminateProcess(process, kEndedExitCode);
      CloseHandle(process);
    }
  }

  std::shared_ptr<ComApartment> apartment_;
  ComPtr<ISWbemObject> object_;
  DWORD id_;
};

bool IsCharacterOfFileNames(wchar_t c) {
  return c >= 0x20 && c != L'"' && c != L'\\' && c != L'/' && c != L':' && c != L'*' && c != L'?' &&
         c != L'<' && c != L'>' && c != L'|';
}

}  // namespace

std::wstring ProcessQueryText(std::wstring_view image_name) {
  if (image_name.empty()) {
    return {};
  }
  for (wchar_t c : image_name) {
    if (!IsCharacterOfFileNames(c)) {
      return {};
    }
  }
  // Inside double quotes a single quotation mark is an ordinary character, and without "\"
  // and '"' nothing in the name can end the literal or start an escape.
  std::wstring query = L"SELECT * FROM Win32_Process WHERE Name = \"";
  query += image_name;
  query += L"\"";
  return query;
}

std::vector<std::unique_ptr<RunningProcess>> WmiProcesses::FindProcesses(
    std::string_view image_name) {
  std::vector<std::unique_ptr<RunningProcess>> found;
  std::optional<std::wstring> wide_name = TryWiden(image_name);
  std::wstring query_text = wide_name ? ProcessQueryText(*wide_name) : std::wstring();
  if (query_text.empty()) {
    return found;
  }
  auto apartment = std::make_shared<ComApartment>();

  ComPtr<ISWbemServices> service;
  if (FAILED(CoGetObject(kServiceMoniker, nullptr, __uuidof(ISWbemServices),
                         reinterpret_cast<void**>(service.Out()))) ||
      !service) {
    return found;
  }
  ComPtr<ISWbemObjectSet> processes;
  Bstr query(query_text.c_str());
  Bstr language(L"WQL");
  if (FAILED(service->ExecQuery(query.get(), language.get(), wbemFlagReturnImmediately, nullptr,
                                processes.Out())) ||
      !processes) {
    return found;
  }
  LONG count = 0;
  if (FAILED(processes->get_Count(&count)) || count <= 0) {
    return found;
  }
  ComPtr<IUnknown> enumerator_source;
  ComPtr<IEnumVARIANT> enumerator;
  if (FAILED(processes->get__NewEnum(enumerator_source.Out())) || !enumerator_source ||
      FAILED(enumerator_source->QueryInterface(IID_PPV_ARGS(enumerator.Out())))) {
    return found;
  }
  const DWORD self = GetCurrentProcessId();
  for (;;) {
    Variant item;
    ULONG fetched = 0;
    if (enumerator->Next(1, item.get(), &fetched) != S_OK || fetched != 1) {
      break;
    }
    if (item.get()->vt != VT_DISPATCH || item.get()->pdispVal == nullptr) {
      continue;
    }
    ComPtr<ISWbemObject> object;
    if (FAILED(item.get()->pdispVal->QueryInterface(IID_PPV_ARGS(object.Out())))) {
      continue;
    }
    ULONG id = 0;
    if (!ReadProperty(object.get(), L"ProcessId", id) || id == self) {
      continue;
    }
    found.push_back(std::make_unique<WmiProcess>(apartment, std::move(object), id));
  }
  return found;
}

std::string WmiProcesses::ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return TryNarrow(path).value_or(std::string());
    }
    // Cut short: the path is longer than the buffer.
    if (path.size() >= 32768) {
      return {};
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace kt::win32

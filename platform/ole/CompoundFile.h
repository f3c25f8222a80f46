#pragma once
// Structured storage: a tree of named storages and streams kept in one compound file, in the
// sector-based container format that other compound-file readers understand. The whole tree
// lives in memory; a root storage writes its file only on Commit, so changes are transacted.
#include "platform/core/WinTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ole {

// Results besides S_OK; the values are the ones structured storage has always reported.
inline constexpr HRESULT ErrorInvalidFunction = static_cast<HRESULT>(0x80030001);
inline constexpr HRESULT ErrorFileNotFound = static_cast<HRESULT>(0x80030002);
inline constexpr HRESULT ErrorAccessDenied = static_cast<HRESULT>(0x80030005);
inline constexpr HRESULT ErrorWriteFault = static_cast<HRESULT>(0x8003001D);
inline constexpr HRESULT ErrorShareViolation = static_cast<HRESULT>(0x80030020);
inline constexpr HRESULT ErrorLockViolation = static_cast<HRESULT>(0x80030021);
inline constexpr HRESULT ErrorReadFault = static_cast<HRESULT>(0x8003001E);
inline constexpr HRESULT ErrorFileAlreadyExists = static_cast<HRESULT>(0x80030050);
inline constexpr HRESULT ErrorMediumFull = static_cast<HRESULT>(0x80030070);
inline constexpr HRESULT ErrorInvalidHeader = static_cast<HRESULT>(0x800300FB);
inline constexpr HRESULT ErrorInvalidName = static_cast<HRESULT>(0x800300FC);
inline constexpr HRESULT ErrorReverted = static_cast<HRESULT>(0x80030102);
inline constexpr HRESULT ErrorFileCorrupt = static_cast<HRESULT>(0x80030109);

using Clsid = std::array<BYTE, 16>;

enum class ElementType : BYTE { Storage = 1, Stream = 2, Root = 5 };

enum class OpenMode { Read, ReadWrite };

// Seek origins, as a stream's Seek takes them.
enum : DWORD { SeekSet = 0, SeekCurrent = 1, SeekEnd = 2 };

// What Stat and EnumElements tell about one element. Times are FILETIME values
// (100 ns units since 1601-01-01 UTC); streams carry none.
struct ElementStat {
    std::u16string name;
    ElementType type = ElementType::Stream;
    ULONGLONG size = 0;
    Clsid clsid{};
    DWORD stateBits = 0;
    ULONGLONG created = 0;
    ULONGLONG modified = 0;
};

// The largest stream the container's 512-byte-sector form can hold.
inline constexpr ULONGLONG MaxStreamSize = 0x7FFFFFFF;

struct Element;
class Document;

// A stream inside a compound file: bytes with its own seek position.
class Stream {
public:
    Stream(std::shared_ptr<Document> document, std::shared_ptr<Element> element);

    HRESULT Read(void* buffer, ULONG count, ULONG* read);
    HRESULT Write(const void* buffer, ULONG count, ULONG* written);
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition);
    HRESULT SetSize(ULONGLONG size);
    HRESULT Stat(ElementStat* stat) const;
    HRESULT Commit() { return S_OK; } // the root storage's Commit writes everything

private:
    std::shared_ptr<Document> m_document;
    std::shared_ptr<Element> m_element;
    ULONGLONG m_position = 0;
};

// A storage inside a compound file (or its root): a folder of streams and storages.
class Storage {
public:
    Storage(std::shared_ptr<Document> document, std::shared_ptr<Element> element);

    // A new, empty compound file that is written to path on the first Commit.
    static HRESULT Create(const std::string& path, std::shared_ptr<Storage>* storage);
    // An existing compound file; damaged files give ErrorInvalidHeader or ErrorFileCorrupt.
    static HRESULT Open(const std::string& path, OpenMode mode, std::shared_ptr<Storage>* storage);
    // A compound file held in memory, read only (nothing to commit to).
    static HRESULT OpenMemory(const BYTE* data, size_t size, std::shared_ptr<Storage>* storage);

    // Create* replace an element of the same name; Open* find an existing one of the right kind.
    HRESULT CreateStream(const std::u16string& name, std::shared_ptr<Stream>* stream);
    HRESULT OpenStream(const std::u16string& name, std::shared_ptr<Stream>* stream);
    HRESULT CreateStorage(const std::u16string& name, std::shared_ptr<Storage>* storage);
    HRESULT OpenStorage(const std::u16string& name, std::shared_ptr<Storage>* storage);

    HRESULT EnumElements(std::vector<ElementStat>* elements) const;
    HRESULT DestroyElement(const std::u16string& name);
    HRESULT RenameElement(const std::u16string& oldName, const std::u16string& newName);
    HRESULT Stat(ElementStat* stat) const;
    HRESULT SetClass(const Clsid& clsid);
    HRESULT SetStateBits(DWORD bits, DWORD mask);

    // On the root storage: writes the whole file to a temporary file beside it, flushes it and
    // renames it over the old one, so a failure leaves the old file as it was.
    // On a sub-storage nothing is left to do: its changes are already part of the tree.
    HRESULT Commit();

    // The file as Commit would write it.
    std::vector<BYTE> SaveToMemory() const;

private:
    HRESULT AddElement(const std::u16string& name, ElementType type, std::shared_ptr<Element>* added);

    std::shared_ptr<Document> m_document;
    std::shared_ptr<Element> m_element;
};

} // namespace Ole

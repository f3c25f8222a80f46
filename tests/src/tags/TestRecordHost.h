/*
 * Installs itself as the album's record host on construction and puts the former host back on
 * destruction, so hosts must be destroyed in the reverse order of their making. NewTag,
 * AddTopLevelTag and RemoveTopLevelTag keep the top-level list, and the queries answer from it
 * with plain pointers that carry no reference.
 */
#pragma once
// A stand-in for the album document in the record tests: a top-level tag list with one
// reference a tag, the tag order, the load-modified flag and the default events.
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"

#include <string>
#include <vector>

class TestRecordHost : public AlbumRecordHost {
public:
    explicit TestRecordHost(int order = TagSortManual) : m_order(order) { m_previous = SetAlbumRecordHost(this); }
    ~TestRecordHost() override
    {
        // The former host returns before the releases, so code that asks for the current host
        // while a tag goes away no longer gets this one.
        SetAlbumRecordHost(m_previous);
        for (void* tag : m_topLevel)
            static_cast<AlbumItemTag*>(tag)->Release();
    }

    int GetTagSortOrder() override { return m_order; }
    void GetTopLevelTags(CPtrArray& out) override { out.Copy(m_topLevel); }
    // Lists each top-level tag ahead of its own descendants. The result is appended to what out
    // already holds, whereas GetTopLevelTags replaces it.
    void GetAllTags(CPtrArray& out) override
    {
        for (void* entry : m_topLevel) {
            out.Add(entry);
            CPtrArray below;
            static_cast<AlbumItemTag*>(entry)->GetDescendants(below);
            out.Append(below);
        }
    }
    void AddTopLevelTag(AlbumItemTag* tag) override
    {
        // A tag with a parent is silently ignored. Duplicates are not checked: adding a tag twice
        // makes two entries with one reference each.
        if (tag->GetParent())
            return;
        tag->AddRef();
        m_topLevel.Add(tag);
    }
    void RemoveTopLevelTag(AlbumItemTag* tag) override
    {
        for (INT_PTR i = 0; i < m_topLevel.GetSize(); ++i) {
            if (m_topLevel[i] == tag) {
                // The entry goes before the reference, since Release may destroy the tag and the
                // list must not keep a dead pointer. Only the first match is removed.
                m_topLevel.RemoveAt(i);
                tag->Release();
                return;
            }
        }
    }
    void SetLoadModified(BOOL modified) override { m_loadModified = modified; }
    CString GetTagIconFolder() override { return m_iconFolder; }
    void GetDefaultEvents(CPtrArray& out) override { out.Append(m_defaultEvents); }

    void SetOrder(int order) { m_order = order; }
    // A new tag under the parent, or at the top of the album without one.
    Kernel::CPtr<AlbumItemTag> NewTag(const char16_t* name, AlbumItemTag* parent = nullptr)
    {
        Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
        // Init has to come first, because AddTopLevelTag looks at the parent it sets. The caller's
        // reference is separate from the one the host takes.
        tag->Init(parent, name, nullptr);
        if (!parent)
            AddTopLevelTag(tag.GetPtr());
        return tag;
    }
    std::vector<std::u16string> TopNames() const
    {
        std::vector<std::u16string> names;
        for (void* tag : m_topLevel)
            names.emplace_back(static_cast<AlbumItemTag*>(tag)->GetName().GetString());
        return names;
    }
    int m_order;
    BOOL m_loadModified = FALSE;
    CString m_iconFolder = u"/usr/share/lumivault/Tag Icon";
    CPtrArray m_defaultEvents;
    CPtrArray m_topLevel;

private:
    AlbumRecordHost* m_previous = nullptr;
};

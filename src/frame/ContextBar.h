#pragma once
// ContextBar: the task pages of a context bar, known by a context key: 0 none, 1 edit the photo,
// 2 create and share, 3 the search filters, 4 the full-screen viewer's bar. It shows one key's pages at a time, side by side
// between their least and largest widths, and hands every hint of the album to all its pages.
// The bar owns its pages.
#include <map>
#include <vector>

#include "platform/core/Geometry.h"
#include "src/document/HintReceiver.h"

class ContextDlg;
class Hint;

class ContextBar : public HintReceiver {
public:
    enum Key { NoPages = 0, FixPages = 1, CreatePages = 2, SearchPages = 3, FullScreenPages = 4 };
    static constexpr int HorizontalMargin = 5;
    static constexpr int VerticalMargin = 5;

    explicit ContextBar(int height) : ContextBar(height, HorizontalMargin, VerticalMargin) {}
    // The pages lie inside the bar less the margins on each side.
    ContextBar(int height, int horizontalMargin, int verticalMargin)
        : m_height(height), m_horizontalMargin(horizontalMargin), m_verticalMargin(verticalMargin)
    {
    }
    ~ContextBar() override;
    ContextBar(const ContextBar&) = delete;
    ContextBar& operator=(const ContextBar&) = delete;

    // The photo search works on the Album view alone; the other pages go with every view.
    static BOOL IsContextAllowed(int modeId, int key);

    // Nothing when the key is the current one.
    virtual void SetContext(int key);
    void OnBroadcast(UINT code, Hint* hint) override;
    // Every page of every key sees the hint.
    virtual BOOL UpdatePages(Hint* hint);
    virtual void LayoutPages(int key);
    virtual void OnBeforeContextChange(int newKey) { (void)newKey; }
    virtual void OnAfterContextChange(int newKey) { (void)newKey; }
    virtual void GetBarRect(CRect& rect) = 0;

    // FALSE when the key has no page list.
    BOOL GetPages(int key, std::vector<ContextDlg*>& pages) const;
    static std::vector<int> GetContextKeys() { return {NoPages, FixPages, CreatePages, SearchPages}; }
    void ShowPages(int key, BOOL show);
    int GetCurrentKey() const { return m_currentKey; }
    int GetHeight() const { return m_height; }
    int GetHorizontalMargin() const { return m_horizontalMargin; }
    int GetVerticalMargin() const { return m_verticalMargin; }
    // The key's page with the template id, or null.
    ContextDlg* FindPage(int key, UINT templateId) const;
    // The bar takes the pages of the key.
    void SetPages(int key, std::vector<ContextDlg*> pages);

protected:
    // Shares the spare width of the placed pages among the growable ones.
    static void DistributeSpace(std::vector<CRect>& places, const std::vector<int>& minimums,
                                const std::vector<int>& maximums, int spare, int growable);

private:
    int m_height;
    int m_horizontalMargin;
    int m_verticalMargin;
    int m_currentKey = NoPages;
    std::map<int, std::vector<ContextDlg*>> m_pages;
};

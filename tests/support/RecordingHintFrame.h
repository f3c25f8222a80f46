#pragma once
// A main frame for album tests whose one hint observer writes down every hint the document
// broadcasts: the fields every hint has, and what Detail reads of the kinds a test cares about.
#include <vector>

#include "src/document/Hint.h"
#include "src/document/HintReceiver.h"

namespace TestSupport {

struct RecordedHint {
    int id = 0;
    int step = 0;
    int receivers = 0;
    int modes = 0;
};

// Sent is a RecordedHint with the test's own fields.
template <class Sent>
class RecordingHintFrame : public HintReceiver, public HintFrame {
public:
    void OnBroadcast(UINT, Hint* hint) override
    {
        Sent sent;
        sent.id = hint->GetHintId();
        sent.step = hint->GetHintStep();
        sent.receivers = hint->GetHintReceiver();
        sent.modes = hint->GetModeMask();
        Detail(*hint, sent);
        hints.push_back(sent);
    }
    void GetHintPanes(std::vector<HintReceiver*>&) override {}
    void GetHintObservers(std::vector<HintReceiver*>& observers) override { observers.push_back(this); }
    HintReceiver* GetHintContextBar() override { return nullptr; }

    const Sent& Last() const { return hints.back(); }
    std::vector<Sent> hints;

protected:
    virtual void Detail(Hint&, Sent&) {}
};

} // namespace TestSupport

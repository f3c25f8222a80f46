#pragma once
// Answers common dialogs from a list, one a call, and records what each asked; past the end it
// cancels. A look, when given, runs on each request first (while a file dialog's panel lives).
#include <functional>
#include <optional>
#include <vector>

#include "platform/uihost/dialogs/CommonDialogs.h"

namespace TestSupport {

class DialogAnswers {
public:
    explicit DialogAnswers(std::vector<CommonDialogAnswer> answers, std::function<void(const CommonDialogRequest&)> look = {})
        : m_answers(std::move(answers)), m_look(std::move(look))
    {
        SetCommonDialogAnswer([this](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
            requests.push_back(request);
            if (m_look)
                m_look(request);
            return m_next < m_answers.size() ? m_answers[m_next++] : CommonDialogAnswer{};
        });
    }
    ~DialogAnswers() { SetCommonDialogAnswer(nullptr); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    std::vector<CommonDialogRequest> requests;

private:
    std::vector<CommonDialogAnswer> m_answers;
    std::function<void(const CommonDialogRequest&)> m_look;
    size_t m_next = 0;
};

// An answer choosing these files (names or whole paths) with that 0-based filter.
inline CommonDialogAnswer Chosen(std::vector<CString> paths, int filterIndex = 0)
{
    CommonDialogAnswer answer;
    answer.ok = TRUE;
    answer.paths = std::move(paths);
    answer.filterIndex = filterIndex;
    return answer;
}

} // namespace TestSupport

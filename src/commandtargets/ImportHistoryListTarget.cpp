/*
 * Joins an import history list to its command target, serving as the rows object the target calls
 * back.
 */
#include "src/commandtargets/ImportHistoryListTarget.h"

ImportHistoryListTargetCT::ImportHistoryListTargetCT(ImportHistoryListCtrl& list)
    : m_list(list), m_target(&list, this)
{
}

std::unique_ptr<ImportHistoryListTarget> ImportHistoryListTargetCT::Make(ImportHistoryListCtrl& list)
{
    return std::make_unique<ImportHistoryListTargetCT>(list);
}

/*
 * Holds a sorted set of keys as a row of short sorted runs, with a parallel list of each run's
 * last key. Insert and Erase pick the run through that list, search inside it, then bring its last
 * key up to date. No run is ever left empty, so back() is valid on each.
 */
#include "src/imaging/CompressedBitmapCacheKeys.h"

#include <algorithm>
#include <iterator>

size_t CompressedBitmapCacheKeys::RunOf(const GUID& key) const
{
    // Needs at least one run, as size() - 1 would wrap round without any; Insert and Erase test
    // for that first.
    const auto found = std::lower_bound(m_lastKeys.begin(), m_lastKeys.end(), key);
    // A key beyond every run's last one goes to the end of the last run.
    return std::min(size_t(found - m_lastKeys.begin()), m_lastKeys.size() - 1);
}

void CompressedBitmapCacheKeys::Insert(const GUID& key)
{
    if (m_runs.empty()) {
        m_runs.push_back({key});
        m_lastKeys.push_back(key);
        m_count = 1;
        return;
    }
    const size_t r = RunOf(key);
    std::vector<GUID>& run = m_runs[r];
    const auto at = std::lower_bound(run.begin(), run.end(), key);
    if (at != run.end() && *at == key)
        return;
    run.insert(at, key);
    ++m_count;
    // A run that reaches 513 keys keeps its first 256 and hands 257 to a new run right behind it.
    if (run.size() > 2 * RunLength) {
        std::vector<GUID> upper(std::make_move_iterator(run.begin() + RunLength), std::make_move_iterator(run.end()));
        run.resize(RunLength);
        m_lastKeys.insert(m_lastKeys.begin() + std::ptrdiff_t(r) + 1, upper.back());
        m_runs.insert(m_runs.begin() + std::ptrdiff_t(r) + 1, std::move(upper));
    }
    // Goes through m_runs again because the insertion above may have moved the runs and left the
    // reference dangling.
    m_lastKeys[r] = m_runs[r].back();
}

void CompressedBitmapCacheKeys::Erase(const GUID& key)
{
    if (m_runs.empty())
        return;
    const size_t r = RunOf(key);
    std::vector<GUID>& run = m_runs[r];
    const auto at = std::lower_bound(run.begin(), run.end(), key);
    if (at == run.end() || !(*at == key))
        return;
    run.erase(at);
    --m_count;
    if (run.empty()) {
        m_runs.erase(m_runs.begin() + std::ptrdiff_t(r));
        m_lastKeys.erase(m_lastKeys.begin() + std::ptrdiff_t(r));
    } else {
        m_lastKeys[r] = run.back();
    }
}

void CompressedBitmapCacheKeys::Clear()
{
    m_runs.clear();
    m_lastKeys.clear();
    m_count = 0;
}

std::vector<GUID> CompressedBitmapCacheKeys::GetKeys() const
{
    std::vector<GUID> keys;
    keys.reserve(m_count);
    for (const auto& run : m_runs)
        keys.insert(keys.end(), run.begin(), run.end());
    return keys;
}

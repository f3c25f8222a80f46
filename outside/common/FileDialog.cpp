// The common library's file dialog over the platform's: it only keeps what the setters give
// where the platform dialog reads it.
#include "outside/common/FileDialog.h"

OCFileDialog::OCFileDialog(BOOL openDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                           CWnd* parent)
    : CFileDialog(openDialog, nullptr, fileName, flags, filter, parent)
{
    // The base class was given no extension, so that it passes through SetDefExt and loses its dot
    // there.
    SetDefExt(defaultExt);
}

void OCFileDialog::AddFilterFull(LPCTSTR name, LPCTSTR pattern)
{
    // A filter needs both strings and a pattern that is not empty; otherwise the list stays as it
    // was.
    if (name == nullptr || pattern == nullptr || pattern[0] == 0)
        return;
    AppendFilter(name, pattern);
}

// Drops one leading dot, so ".txt" and "txt" both give "txt", and "." counts as no extension.
void OCFileDialog::SetDefExt(LPCTSTR extension)
{
    m_extension = extension != nullptr ? extension : u"";
    if (!m_extension.IsEmpty() && m_extension[0] == u'.')
        m_extension = m_extension.Mid(1);
    // m_ofn holds a pointer into the member string, not a copy, so it must be set again whenever
    // the string changes. The folder and title setters follow the same rule.
    m_ofn.lpstrDefExt = m_extension.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_extension);
}

void OCFileDialog::SetDefaultFile(LPCTSTR name)
{
    SetFileText(name != nullptr ? CString(name) : CString());
}

void OCFileDialog::SetInitialDir(LPCTSTR folder)
{
    m_folder = folder != nullptr ? folder : u"";
    m_ofn.lpstrInitialDir = m_folder.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_folder);
}

void OCFileDialog::SetTitle(LPCTSTR title)
{
    m_title = title != nullptr ? title : u"";
    m_ofn.lpstrTitle = m_title.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_title);
}

void OCFileDialog::SetFileBufferSize(DWORD characters)
{
    SetFileBuffer(characters);
}

// Filter numbers start at 1; zero and negative values select the first.
void OCFileDialog::SetSelectedFilter(int index)
{
    m_ofn.nFilterIndex = index > 0 ? static_cast<DWORD>(index) : 1;
}

int OCFileDialog::GetSelectedFilterIndex() const
{
    return m_ofn.nFilterIndex > 0 ? static_cast<int>(m_ofn.nFilterIndex) : 1;
}

/*
 * Maps CFile calls onto a compound-file stream and turns its result codes into CFile's exceptions.
 * Data calls reach the stream through Checked and pass a failed result to ThrowResult; OpenStream
 * instead reports failure by its return value and the optional pError.
 */
#include "platform/ole/OleStreamFile.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

void COleStreamFile::ThrowResult(HRESULT result)
{
    // Results without a matching case below become genericException; the original code still
    // travels as the second argument.
    int cause = CFileException::genericException;
    if (result == Ole::ErrorAccessDenied)
        cause = CFileException::accessDenied;
    else if (result == Ole::ErrorMediumFull)
        cause = CFileException::diskFull;
    else if (result == Ole::ErrorInvalidFunction)
        cause = CFileException::badSeek;
    else if (result == Ole::ErrorFileNotFound)
        cause = CFileException::fileNotFound;
    AfxThrowFileException(cause, LONG(result));
}

Ole::Stream& COleStreamFile::Checked() const
{
    // The pointer is null before a stream is given and after Close, Abort or Detach; a data call
    // then throws invalidFile.
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile);
    return *m_stream;
}

BOOL COleStreamFile::OpenStream(Ole::Storage& storage, LPCTSTR lpszStreamName, UINT nOpenFlags, CFileException* pError)
{
    const std::u16string name = lpszStreamName ? lpszStreamName : u"";
    std::shared_ptr<Ole::Stream> stream;
    const HRESULT result =
        (nOpenFlags & modeCreate) ? storage.CreateStream(name, &stream) : storage.OpenStream(name, &stream);
    if (FAILED(result)) {
        if (pError) {
            pError->m_cause = result == Ole::ErrorFileNotFound ? CFileException::fileNotFound
                                                               : CFileException::accessDenied;
            pError->m_lOsError = LONG(result);
            pError->m_strFileName = lpszStreamName;
        }
        return FALSE;
    }
    // Replaced only on success: a failed open leaves the earlier stream and name in place.
    m_stream = std::move(stream);
    m_strFileName = lpszStreamName;
    return TRUE;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    ULONG read = 0;
    const HRESULT result = Checked().Read(lpBuf, nCount, &read);
    if (FAILED(result))
        ThrowResult(result);
    return read;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    const HRESULT result = Checked().Write(lpBuf, nCount, nullptr);
    if (FAILED(result))
        ThrowResult(result);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom)
{
    ULONGLONG position = 0;
    const HRESULT result = Checked().Seek(lOff, nFrom, &position);
    if (FAILED(result))
        ThrowResult(result);
    return position;
}

ULONGLONG COleStreamFile::GetLength() const
{
    // The stream reports its own size, so no seek to the end and back is needed.
    Ole::ElementStat stat;
    const HRESULT result = Checked().Stat(&stat);
    if (FAILED(result))
        ThrowResult(result);
    return stat.size;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen)
{
    const HRESULT result = Checked().SetSize(dwNewLen);
    if (FAILED(result))
        ThrowResult(result);
}

ULONGLONG COleStreamFile::GetPosition() const
{
    ULONGLONG position = 0;
    // A move of zero from the current place changes nothing and reports where the stream stands.
    const HRESULT result = Checked().Seek(0, Ole::SeekCurrent, &position);
    if (FAILED(result))
        ThrowResult(result);
    return position;
}

// Without a shell there is no thumbnail to ask for: requests carry no item id list and every file is read.
#include "batch/ThumbnailLoadThread.h"

uint32_t cThumbnailLoadThread::Run()
{
    return Thread::cRunThread::Run();
}

bool cThumbnailLoadThread::LoadFromShell(cEntry& /*entry*/)
{
    return false;
}

void cThumbnailLoadThread::FreeItemIdList(void* /*itemIdList*/)
{
}

void cThumbnailLoadThread::ReleaseShellFolder()
{
}

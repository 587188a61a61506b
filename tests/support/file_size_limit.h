#pragma once
// While one of these lives, the process may not write files beyond a few
// bytes: a write past the limit comes back short or fails with EFBIG, as on
// a full disk, instead of raising SIGXFSZ.
#include <sys/resource.h>

#include <csignal>

namespace vadro::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace vadro::testing

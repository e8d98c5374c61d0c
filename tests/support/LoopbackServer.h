#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

// A small HTTP or HTTPS server on 127.0.0.1 in a child process (support/loopback_server.py,
// run by python3), for the tests of the HTTP client. It serves these paths:
//   /text?status=N&body=TEXT   the text with the status (200 and "hello" by default)
//   /bytes?count=N[&chunked=1] N bytes of "x", with a length or chunked without one
//   /slow?seconds=S            answers "late" after S seconds (at most 30)
//   /truncated                 promises 100 bytes, sends 10 and closes
//   /garbage                   answers bytes that are not HTTP and closes
//   /redirect?to=PATH          302 to the path
// and, as a house-ad server, the featured lists and icons of the kit's tests:
//   /house/<case>/FeaturedGames/Featured-Android.txt    a named list (good, hostile,
//       malformed, wrongtypes, wrongentries, notobject, huge, error, slow-<seconds>,
//       redirect-file, redirect-ftp, redirect-http-<port of a plain server>)
//   /house/list/<base64url body>/FeaturedGames/Featured-Android.txt   that body, with
//       "$ORIGIN" replaced by the server's own scheme, host and port
//   /icon/<case>.png           good (8x8), wide (4096x1), heavy (over 256 KiB), truncated,
//       badcrc, text
// Any other path answers 404. The server stops with this object (or with the program).
class LoopbackServer {
public:
    // Plain HTTP.
    LoopbackServer();
    // HTTPS with the certificate and key files (PEM), e.g. from `makeCertificate`.
    LoopbackServer(const std::string& certificateFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isRunning() const { return m_nPort > 0; }
    int port() const { return m_nPort; }
    // "http://127.0.0.1:<port><path>" (https for a TLS server); the path starts with "/".
    std::string url(const std::string& path) const;

    // A loopback port nothing listens on (connections to it are refused).
    static int unusedPort();
    // Writes a new self-signed certificate for 127.0.0.1 and localhost, with its key, into
    // the folder (with openssl); false when that fails. The certificate doubles as the CA
    // file that makes clients trust the server.
    static bool makeCertificate(const std::string& folder, std::string& certificateFile,
                                std::string& keyFile);

private:
    void start(const std::string& certificateFile, const std::string& keyFile);

    pid_t m_pid = -1;
    int m_nInput = -1;
    int m_nPort = 0;
    bool m_bTls = false;
};

} // namespace testsupport

/*
 * Runs a Python server as a child process, tied to this object by two pipes. One brings back the
 * child's first output line, which names the port; the other is the child's standard input, held
 * open while the object lives. The constructor blocks until that line or the end of the output
 * arrives, so the port is settled once it returns, and 0 means there is no server.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

namespace {

std::string scriptPath() {
    // The script is found beside this source file, by the path the compiler was given:
    // "tests/support/LoopbackServer.cpp" leads to "tests/support/loopback_server.py".
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/') + 1) + "loopback_server.py";
}

// The argument vector of execvp, made before forking (the child of a program with threads
// must not allocate).
std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from the strings in the list, which must outlive the result.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Runs the program with the arguments, its output dropped; true when it exited with 0.
bool runQuietly(const std::vector<std::string>& arguments) {
    std::vector<char*> argv = argumentVector(arguments);
    pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and buffered output that
        // the child copied from its parent.
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal has no exit code, so it counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

LoopbackServer::LoopbackServer() {
    start("", "");
}

LoopbackServer::LoopbackServer(const std::string& certificateFile, const std::string& keyFile) {
    start(certificateFile, keyFile);
}

void LoopbackServer::start(const std::string& certificateFile, const std::string& keyFile) {
    m_bTls = !certificateFile.empty();
    int input[2];
    int output[2];
    // Close-on-exec drops the original pipe ends in the child, while the copies dup2 makes stay
    // open. Without it the child would inherit the writing end of its own input and never see that
    // input close.
    if (pipe2(input, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    std::vector<std::string> arguments = {"python3", scriptPath()};
    if (m_bTls) {
        arguments.insert(arguments.end(), {"--cert", certificateFile, "--key", keyFile});
    }
    std::vector<char*> argv = argumentVector(arguments);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(input[0]);
    // If the parent kept this end open, the read loop below would wait forever for a child that
    // ended without printing.
    close(output[1]);
    m_nInput = input[1];
    if (m_pid < 0) {
        close(output[0]);
        return;
    }
    // The first line is "PORT <n>".
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(output[0]);
    // "PORT 40123" gives 40123, read from offset 5. Any other line leaves the port at 0, so
    // isRunning answers false.
    if (line.rfind("PORT ", 0) == 0) {
        m_nPort = std::atoi(line.c_str() + 5);
    }
}

LoopbackServer::~LoopbackServer() {
    if (m_nInput >= 0) {
        close(m_nInput); // the server exits when its input closes
    }
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waiting after the signal collects the child's status, so it does not linger as a zombie.
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0) {
        }
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(m_bTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_nPort) + path;
}

int LoopbackServer::unusedPort() {
    // Bind a port, then give it up without listening: nothing answers there afterwards.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) {
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then tells which, in network byte order.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(socket);
    return port;
}

bool LoopbackServer::makeCertificate(const std::string& folder, std::string& certificateFile,
                                     std::string& keyFile) {
    // The names are appended directly, so the folder must end in "/". Both are set even when
    // openssl fails.
    certificateFile = folder + "loopback-cert.pem";
    keyFile = folder + "loopback-key.pem";
    // -nodes leaves the key unencrypted, so no passphrase is asked for.
    return runQuietly({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", keyFile, "-out", certificateFile, "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
}

} // namespace testsupport

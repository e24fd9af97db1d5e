#include "support/LoopbackHttps.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

// The longest an idle Serve goes without looking at mStop, so it is also about the longest the
// destructor waits for an idle server.
constexpr auto AcceptPoll = std::chrono::milliseconds(50);
constexpr int ReadTimeoutSeconds = 5;
// 1,048,576 bytes. The size is tested before each read, so a request can pass it by less than one
// 4096-byte buffer.
constexpr size_t MaxRequestBytes = 1 << 20;

// The object must be of the type the writer casts to, since the void pointer hides any mismatch
// from the compiler.
std::string PemOf(int (*write)(BIO*, void*), void* object) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data pointer leads into the BIO's own buffer, so the text is copied before BIO_free.
    std::string pem(data, size_t(size));
    BIO_free(bio);
    return pem;
}

int WritePemCertificate(BIO* bio, void* certificate) { return PEM_write_bio_X509(bio, static_cast<X509*>(certificate)); }
int WriteKey(BIO* bio, void* key) {
    // No cipher and no passphrase: the key is written unencrypted, which lets the server's
    // constructor read it back without a prompt.
    return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(key), nullptr, nullptr, 0, nullptr, nullptr);
}

// Adds one extension from its OpenSSL text form. The certificate must already have its public key,
// because the "hash" form of the subject key identifier is computed from it.
void AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject, as it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) throw std::runtime_error("bad certificate extension " + value);
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// Changes letters in place and keeps the length, which HeaderOf relies on. The unsigned char
// parameter keeps bytes above 127 from reaching tolower as negative values, which is undefined.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

TestCertificate TestCertificate::Make(const std::string& subjectAltNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback test"), -1,
                               -1, 0);
    // The issuer equals the subject, and CA:TRUE below lets a client take this same certificate as
    // its trusted authority.
    X509_set_issuer_name(certificate, name);
    AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate, NID_subject_key_identifier, "hash");
    AddExtension(certificate, NID_subject_alt_name, subjectAltNames);
    // Signed last, because the signature covers every field and extension set above.
    X509_sign(certificate, key, EVP_sha256());

    TestCertificate made{PemOf(&WritePemCertificate, certificate), PemOf(&WriteKey, key)};
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made;
}

void TestCertificate::WriteCertificate(const std::filesystem::path& path) const {
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns.
    std::ofstream(path, std::ios::binary) << CertificatePem;
}

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificate& certificate) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the test process
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    BIO* certificateBio = BIO_new_mem_buf(certificate.CertificatePem.data(), int(certificate.CertificatePem.size()));
    BIO* keyBio = BIO_new_mem_buf(certificate.KeyPem.data(), int(certificate.KeyPem.size()));
    X509* x509 = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    // The context takes its own references to the certificate and the key, so the local ones are
    // released below.
    SSL_CTX_use_certificate(context, x509);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(x509);
    EVP_PKEY_free(key);
    BIO_free(certificateBio);
    BIO_free(keyBio);
    mContext = context;

    mListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below tells which one it was.
    address.sin_port = 0;
    if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(mListener, 8) != 0)
        throw std::runtime_error("the loopback server could not listen");
    socklen_t length = sizeof address;
    getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    // Started last, since Serve uses the context and the listener at once.
    mThread = std::thread([this] { Serve(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    {
        // The lock ends with this block: the thread needs the mutex to see mStop, so holding it
        // through join would deadlock.
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    // Joined before the socket and the context are released, because Serve and Handle use both
    // until they return.
    mThread.join();
    close(mListener);
    SSL_CTX_free(static_cast<SSL_CTX*>(mContext));
}

std::string LoopbackHttpsServer::Address() const { return "https://127.0.0.1:" + std::to_string(mPort); }

// Applies to each request read from now on, until the next call; a request already waiting out its
// delay keeps the reply it copied.
void LoopbackHttpsServer::SetReply(Reply reply) {
    std::lock_guard lock(mMutex);
    mReply = std::move(reply);
}

std::vector<std::string> LoopbackHttpsServer::Requests() const {
    std::lock_guard lock(mMutex);
    return mRequests;
}

int LoopbackHttpsServer::FailedHandshakes() const {
    std::lock_guard lock(mMutex);
    return mFailedHandshakes;
}

void LoopbackHttpsServer::Serve() {
    for (;;) {
        {
            std::lock_guard lock(mMutex);
            if (mStop) return;
        }
        pollfd waiting{mListener, POLLIN, 0};
        // A timeout or an error leads back to the mStop check above.
        if (poll(&waiting, 1, int(AcceptPoll.count())) <= 0) continue;
        const int connection = accept(mListener, nullptr, nullptr);
        if (connection < 0) continue;
        // Without these limits a client that connects and stays silent would hold the only server
        // thread, and the destructor's join with it.
        timeval timeout{ReadTimeoutSeconds, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        Handle(connection);
        close(connection);
    }
}

// Frees its own SSL object on every path but leaves the socket open for Serve to close.
void LoopbackHttpsServer::Handle(int socket) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(mContext));
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) {
        std::lock_guard lock(mMutex);
        ++mFailedHandshakes;
        SSL_free(ssl);
        ERR_clear_error();
        return;
    }
    std::string request;
    // npos until the blank line has arrived; from then on the full length of the request.
    size_t wanted = std::string::npos;
    char buffer[4096];
    while (request.size() < MaxRequestBytes && (wanted == std::string::npos || request.size() < wanted)) {
        const int read = SSL_read(ssl, buffer, sizeof buffer);
        if (read <= 0) break;
        request.append(buffer, size_t(read));
        const size_t headerEnd = request.find("\r\n\r\n");
        if (wanted == std::string::npos && headerEnd != std::string::npos) {
            const std::string length = HeaderOf(request, "Content-Length");
            // With the blank line at 100 and a Content-Length of 20, 100 + 4 + 20 makes 124 bytes
            // wanted. Without that header the request ends at the blank line.
            wanted = headerEnd + 4 + (length.empty() ? 0 : std::stoul(length));
        }
    }

    // Such a connection counts neither as a request nor as a failed handshake.
    if (request.empty()) {  // the client checked the certificate's name and left
        SSL_free(ssl);
        ERR_clear_error();
        return;
    }
    Reply reply;
    {
        std::unique_lock lock(mMutex);
        mRequests.push_back(request);
        reply = mReply;
        // Waiting releases the mutex, so the test can call Requests during the delay. mStop ends
        // the wait early, and the reply is then sent at once.
        mWake.wait_for(lock, reply.Delay, [this] { return mStop; });
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(reply.Status) + " Test\r\nContent-Type: application/json\r\n" +
                               "Content-Length: " + std::to_string(reply.Body.size()) +
                               "\r\nConnection: close\r\n\r\n" + reply.Body;
    SSL_write(ssl, answer.data(), int(answer.size()));
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ERR_clear_error();
}

std::string LoopbackHttpsServer::BodyOf(const std::string& request) {
    const size_t headerEnd = request.find("\r\n\r\n");
    return headerEnd == std::string::npos ? std::string() : request.substr(headerEnd + 4);
}

std::string LoopbackHttpsServer::HeaderOf(const std::string& request, const std::string& name) {
    const std::string head = Lower(request.substr(0, request.find("\r\n\r\n")));
    // The leading line break ties the match to the start of a header line, so "Content-Length"
    // does not match inside "X-Content-Length".
    const std::string key = "\r\n" + Lower(name) + ":";
    const size_t at = head.find(key);
    if (at == std::string::npos) return {};
    // Found in the lowered copy but used on the original request, so the value keeps its case.
    size_t start = at + key.size();
    const size_t end = head.find("\r\n", start);
    while (start < end && request[start] == ' ') ++start;
    return request.substr(start, end - start);
}

bool StepUntil(eng::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Looked at only after done() has failed, so the result of the last step still counts, and
        // a condition that already holds returns true without a step.
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Step();
        // Gives the network threads time to work between steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The socket is bound to a port the system picks but never listens.
int ClosedLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace testing_support

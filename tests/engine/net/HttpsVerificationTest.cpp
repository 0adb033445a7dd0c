// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/testing/ScratchFolder.h"
#include "tests/engine/net/LocalHttpServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace engine {
namespace {

// Deleters for unique_ptr, so that each early return in WriteSelfSigned still releases the OpenSSL
// objects. unique_ptr does not call its deleter on a null pointer.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A certificate for 127.0.0.1 that is valid in every respect except that nobody trusts it.
bool WriteSelfSigned(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertFree> cert(X509_new());
    if (!key || !cert) return false;
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions
    // such as the alternative name below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // The start lies a minute in the past so that a check within the same second does not find the
    // certificate not yet valid. It expires after an hour.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as the issuer as well makes the certificate self-issued, with no authority
    // above it.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The address must match the host in the test's URL. Otherwise the client could refuse the
    // certificate for its name and not for its missing trust.
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    if (!altName) return false;
    // X509_add_ext stores a copy, so the original is freed right after. Extensions have to be
    // added before X509_sign, because the signature covers them.
    X509_add_ext(cert.get(), altName, -1);
    X509_EXTENSION_free(altName);
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return false;

    // Both files are closed when these pointers leave scope, so the PEM text is flushed before the
    // caller hands the paths to the server.
    std::unique_ptr<std::FILE, FileClose> certOut(std::fopen(certFile.c_str(), "wb"));
    std::unique_ptr<std::FILE, FileClose> keyOut(std::fopen(keyFile.c_str(), "wb"));
    return certOut && keyOut && PEM_write_X509(certOut.get(), cert.get()) == 1 &&
           PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ==
               1;
}

TEST(HttpsVerificationTest, UntrustedCertificateIsRefusedBeforeAnyRequest) {
    testing::ScratchFolder folder;
    const auto certFile = folder / "cert.pem";
    const auto keyFile = folder / "key.pem";
    ASSERT_TRUE(WriteSelfSigned(certFile, keyFile));

    auto tls = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    ASSERT_TRUE(tls->is_valid());
    testing::LocalHttpServer server(std::move(tls));
    // Atomic because the handler increments it on a server thread while the test reads it on its
    // own.
    std::atomic<int> served{0};
    server.Routes().Post("/events", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("{}", "application/json");
    });
    server.Start();

    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/events";
    const HttpResponse response = HttpClient::Shared().PostJson(url, R"({"secret":1})");
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, 0);
    EXPECT_NE(response.Error.find("certificate"), std::string::npos) << response.Error;
    // A count of zero shows that the refusal came during connection setup, before the JSON body
    // could reach the route.
    EXPECT_EQ(served.load(), 0);
}

}  // namespace
}  // namespace engine

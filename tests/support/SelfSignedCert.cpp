/*
 * Makes a P-256 key and fills in a certificate that names itself as issuer, then signs it with
 * that same key. A failure to make either object or to sign yields an empty result.
 */
#include "tests/support/SelfSignedCert.h"

#include <openssl/ec.h>
#include <openssl/x509v3.h>

namespace rt::test {

namespace {
constexpr long kValiditySeconds = 24L * 60 * 60;
constexpr const char* kCommonName = "127.0.0.1";
constexpr const char* kAltName = "IP:127.0.0.1";
}  // namespace

SelfSignedCert SelfSignedCert::make() {
  SelfSignedCert out;
  out.key.reset(EVP_EC_gen("P-256"));
  out.cert.reset(X509_new());
  if (!out.key || !out.cert) return {};
  X509* c = out.cert.get();
  // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
  X509_gmtime_adj(X509_getm_notBefore(c), 0);
  X509_gmtime_adj(X509_getm_notAfter(c), kValiditySeconds);
  X509_set_pubkey(c, out.key.get());
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kCommonName), -1, -1, 0);
  X509_set_issuer_name(c, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, c, c, nullptr, nullptr, 0);
  if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, kAltName)) {
    X509_add_ext(c, ext, -1);
    // X509_add_ext() stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
  }
  // Signed last, because the signature covers the fields set above.
  if (X509_sign(c, out.key.get(), EVP_sha256()) == 0) return {};
  return out;
}

}  // namespace rt::test

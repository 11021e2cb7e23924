#pragma once
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace rt::test {

// A fresh key and a self-signed certificate for 127.0.0.1, made in memory for a loopback TLS server.
// No client trusts it, which is the point: a verifying client must refuse it. Null members on failure.
struct SelfSignedCert {
  struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  };
  struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
  };
  std::unique_ptr<EVP_PKEY, KeyFree> key;
  std::unique_ptr<X509, CertFree> cert;

  static SelfSignedCert make();
};

}  // namespace rt::test

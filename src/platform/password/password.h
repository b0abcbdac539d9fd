#pragma once
// The login password is kept only as a salted PBKDF2-HMAC-SHA256 hash, as the
// text "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
#include <QString>

namespace platform::password {

inline constexpr int iterations = 200000;

// A fresh hash of the password (UTF-8) with a 16-byte random salt. Empty when
// the system has no random numbers to give.
QString hash(const QString& password);

// Whether the password matches the stored hash text, compared in constant
// time. A stored text of any other form never matches.
bool verify(const QString& password, const QString& stored);

// Whether the stored text is a hash of the form above that verify() can
// check (a sound iteration count, a salt, a hash of 32 bytes).
bool is_hash(const QString& stored);

// Whether two texts are the same, compared in a time that does not depend on
// where they differ.
bool same_text(const QString& a, const QString& b);

} // namespace platform::password

// The multipart reader of /api/scan: the one shape a browser sends for one
// file is read; everything else is refused with its status.

#include "pocket_upload.h"

#include <gtest/gtest.h>

using namespace quillery;

// Both the media type and the parameter name are matched without regard to case, and quotes are
// removed. Another multipart subtype, a missing, empty or quoted-empty value, a tab and any other
// type all give an empty boundary.
TEST(PocketUpload, BoundaryFromTheContentType)
{
    const struct {
        const char* contentType;
        const char* boundary;
    } cases[] = {
        {"multipart/form-data; boundary=abc", "abc"},
        {"Multipart/Form-Data;boundary=\"a b:c\"", "a b:c"},
        {"multipart/form-data; charset=utf-8; BOUNDARY=x-y", "x-y"},
        {"multipart/mixed; boundary=abc", ""},
        {"multipart/form-data", ""},
        {"multipart/form-data; boundary=", ""},
        {"multipart/form-data; boundary=\"\"", ""},
        {"multipart/form-data; boundary=a\tb", ""},
        {"text/plain", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multipartBoundary(c.contentType), QByteArray(c.boundary)) << c.contentType;
    // 71 characters is one more than the 70 that RFC 2046 allows for a boundary.
    EXPECT_TRUE(multipartBoundary("multipart/form-data; boundary=" + QByteArray(71, 'a')).isEmpty());
}

TEST(PocketUpload, OnePartNamedImageOfAnImageType)
{
    const QByteArray type = "multipart/form-data; boundary=XX";
    const QByteArray head = "--XX\r\nContent-Disposition: form-data; name=\"image\"; filename=\"a.jpg\"\r\n";
    // Data ends only at CRLF followed by "--XX", so "--X" stays inside the data. A preamble, a
    // second part, a missing closing delimiter, a header without a colon or empty data each give
    // 400.
    const struct {
        const char* what;
        QByteArray body;
        int status;
        QByteArray bytes;
    } cases[] = {
        {"the usual", head + "Content-Type: image/jpeg\r\n\r\nJPEGDATA\r\n--XX--\r\n", 200, "JPEGDATA"},
        {"no final line end", head + "Content-Type: image/png\r\n\r\nP\r\n--XX--", 200, "P"},
        {"bytes that look like lines", head + "Content-Type: image/png\r\n\r\nA\r\n--X\r\nB\r\n--XX--\r\n", 200,
         "A\r\n--X\r\nB"},
        {"type in capitals", head + "CONTENT-TYPE: Image/PNG\r\n\r\nP\r\n--XX--\r\n", 200, "P"},
        {"no type", head + "\r\nP\r\n--XX--\r\n", 415, {}},
        {"text", head + "Content-Type: text/plain\r\n\r\nP\r\n--XX--\r\n", 415, {}},
        {"second part", head + "Content-Type: image/png\r\n\r\nP\r\n--XX\r\n" + head + "\r\nQ\r\n--XX--\r\n", 400, {}},
        {"not closed", head + "Content-Type: image/png\r\n\r\nP\r\n--XX\r\n", 400, {}},
        {"no delimiter", head + "Content-Type: image/png\r\n\r\nP", 400, {}},
        {"preamble", "junk\r\n" + head + "Content-Type: image/png\r\n\r\nP\r\n--XX--\r\n", 400, {}},
        {"other field",
         "--XX\r\nContent-Disposition: form-data; name=\"images\"\r\nContent-Type: image/png\r\n\r\nP\r\n--XX--\r\n", 400,
         {}},
        {"header without colon", head + "Content-Type image/png\r\n\r\nP\r\n--XX--\r\n", 400, {}},
        {"empty data", head + "Content-Type: image/png\r\n\r\n\r\n--XX--\r\n", 400, {}},
        {"empty body", "", 400, {}},
    };
    // Bytes are returned only on 200, and an error text is present exactly when the status is not
    // 200.
    for (const auto& c : cases) {
        const UploadedImage upload = readUploadedImage(type, c.body);
        EXPECT_EQ(upload.status, c.status) << c.what;
        EXPECT_EQ(upload.bytes, c.bytes) << c.what;
        EXPECT_EQ(upload.error.isEmpty(), c.status == 200) << c.what;
    }
    // A body that would otherwise be good is refused with 415 under a non-multipart type.
    EXPECT_EQ(readUploadedImage("text/plain", head).status, 415);
    // A body of dashes would earn 400 if it were parsed, but going over kMaxUploadBytes gives 413,
    // so size is judged first.
    EXPECT_EQ(readUploadedImage(type, QByteArray(kMaxUploadBytes + 1, '-')).status, 413);
}

/*
 * Checks the mail helpers: base64Lines encodes and wraps, messageData builds the whole MIME
 * message up to the closing lone period, headerProblem refuses line breaks in header fields, and
 * serverAddress splits a host from a port.
 */
#include "mail/mail_message.h"

#include <gtest/gtest.h>

namespace velmora::mail {
namespace {

TEST(Base64Lines, PadsAndBreaksEvery72Characters) {
    EXPECT_EQ(base64Lines("a"), "YQ==");
    EXPECT_EQ(base64Lines("ab"), "YWI=");
    EXPECT_EQ(base64Lines("abc"), "YWJj");
    // 54 bytes encode to exactly 54 / 3 x 4 = 72 characters, so there is no break; 55 bytes need
    // 76, so the break comes after 72.
    const QByteArray line = base64Lines(QByteArray(54, 'x'));
    EXPECT_EQ(line.size(), 72);
    EXPECT_FALSE(line.contains("\r\n"));
    const QByteArray two = base64Lines(QByteArray(55, 'x'));
    EXPECT_EQ(two.indexOf("\r\n"), 72);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(two).replace("\r\n", "")), QByteArray(55, 'x'));
}

MailMessage sample() {
    MailMessage m;
    m.to = "teacher@school.example";
    m.from = "@client.example";
    m.body = "Score: 80\r\n.hidden line\r\nend";
    return m;
}

TEST(MessageData, BodyOnlyEndsAfterOnePart) {
    const QByteArray data = messageData(sample());
    // The From line is expected with two spaces before the bracketed address.
    EXPECT_TRUE(data.startsWith("MIME-Version: 1.0\r\nFrom:  <@client.example>\r\n"
                                "To: <teacher@school.example>\r\n"
                                "Subject: Velmora Automated Email\r\n"));
    EXPECT_TRUE(data.contains("              boundary=Unique-Boundary\r\n\r\n"));
    // A body line that begins with a period is doubled so it cannot end the message.
    EXPECT_TRUE(data.endsWith("charset=US-ASCII\r\n\r\nScore: 80\r\n..hidden line\r\nend"
                              "\r\n\r\n--Unique-Boundary--\r\n.\r\n"));
}

TEST(MessageData, AttachmentPartUsesTheNameAfterTheLastBackslash) {
    MailMessage m = sample();
    m.attachmentPath = "C:\\results\\_marks.txt";
    m.attachment = "abc";
    // YWJj is abc in base64, and the inner boundary ending in -2 closes before the outer one.
    const QByteArray data = messageData(m);
    EXPECT_TRUE(data.contains(" name=_marks.txt\r\n"));
    EXPECT_TRUE(data.contains(" filename=_marks.txt\r\n\r\nYWJj\r\n"));
    EXPECT_TRUE(data.endsWith("--Unique-Boundary-2--\r\n--Unique-Boundary--\r\n.\r\n"));
}

TEST(MessageData, LineBreaksInHeaderFieldsAreRefused) {
    MailMessage m = sample();
    // headerProblem gives nothing for clean fields and a message for a field with a line break; a
    // bare \n in the subject counts too.
    EXPECT_FALSE(headerProblem(m));
    m.to = "a@b.example\r\nBcc: everyone@example.org";
    EXPECT_EQ(headerProblem(m), "The recipient address holds a line break.");
    m = sample();
    m.subject = "Hi\nX-Injected: 1";
    EXPECT_TRUE(headerProblem(m));
}

TEST(ServerAddress, TakesAPortAfterTheLastColon) {
    // Without a port 25 is used; spaces are trimmed, and an empty text, port 0, a port above the
    // 16-bit range or a non-numeric port give no address.
    EXPECT_EQ(serverAddress("mail.example.org")->port, 25);
    EXPECT_EQ(serverAddress(" mail.example.org:587 ")->port, 587);
    EXPECT_EQ(serverAddress("mail.example.org:587")->host, "mail.example.org");
    EXPECT_FALSE(serverAddress(""));
    EXPECT_FALSE(serverAddress("host:0"));
    EXPECT_FALSE(serverAddress("host:99999"));
    EXPECT_FALSE(serverAddress("host:smtp"));
}

} // namespace
} // namespace velmora::mail

#pragma once
// The login window of a networked test ("Network Test Login"): the student's name and
// password, checked against the roster; a refused login keeps the window open for another try.

#include <QDialog>

class QLineEdit;

namespace velmora::network {

class frmLogin final : public QDialog {
    Q_OBJECT
public:
    frmLogin(const QString& testDataFolder, const QString& testTitle, QWidget* parent = nullptr);
    ~frmLogin() override;

    // Accepted when the student logged in (name and password are then the ones entered).
    QString name() const;
    QString password() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tryLogin();

    QString folder_;
    QLineEdit* name_;
    QLineEdit* password_;
};

} // namespace velmora::network

#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace quorvane {

// The detail column: a bold title with an optional trailing view over the content, which
// scrolls when taller than the pane; the pane is as wide as the page width it is given, else at
// least as wide as its content needs.
class DetailPane : public QWidget {
    Q_OBJECT

public:
    explicit DetailPane(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // The pane owns the content and the trailing view; setting one deletes the one before (a
    // content once the new one has been painted, so that the new one shows first).
    void setContent(QWidget *content);
    void setTrailing(QWidget *trailing);
    QWidget *content() const { return m_content; }
    // The width every page is given, whatever it shows (0: as wide as the page shown needs).
    void setPageWidth(int width);
    int pageWidth() const { return m_pageWidth; }
    QWidget *trailing() const { return m_trailing; }

    ~DetailPane() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void deleteRetired();
    void fitWidth();

    QLabel *m_title;
    QHBoxLayout *m_header;
    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    QWidget *m_trailing = nullptr;
    int m_pageWidth = 0;
    // Contents replaced but not deleted yet.
    QList<QPointer<QWidget>> m_retired;
};

} // namespace quorvane

/*
 * Fills the drive list with the file-system roots and shows a folder tree from a QFileSystemModel
 * limited to folders. A click in the tree goes through setPath, the same route a change by the
 * program takes, so pathChanged follows either way and only when the path differs.
 */
#include "mainwindow/dir_controls.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>

namespace mainwindow {

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    for (const QFileInfo& root : QDir::drives()) addItem(root.absoluteFilePath());
}

QString DriveList::driveOf(const QString& path)
{
    QString best;
    for (const QFileInfo& root : QDir::drives()) {
        const QString r = root.absoluteFilePath();
        // The longest root that the path starts with wins, so a path under a nested root gets that
        // root rather than a shorter one. When no root matches, the result is the root path.
        if (path.startsWith(r) && r.size() > best.size()) best = r;
    }
    return best.isEmpty() ? QDir::rootPath() : best;
}

void DriveList::setDrive(const QString& path)
{
    const int i = findText(driveOf(path));
    if (i >= 0) setCurrentIndex(i);
}

DirList::DirList(QWidget* parent) : QTreeView(parent), model_(new QFileSystemModel(this))
{
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c) hideColumn(c);
    header()->hide();
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        setPath(model_->filePath(index));
    });
}

void DirList::setPath(const QString& path)
{
    if (path == path_) return;
    path_ = path;
    const QModelIndex index = model_->index(path);
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
    emit pathChanged();
}

}  // namespace mainwindow

#include "Mirror.h"

#include "Twips.h"

namespace {

// Which axes each image of a rubber band lies across.
constexpr std::array<MirrorAxes, 3> ImageAxes = {{{true, false}, {false, true}, {true, true}}};

bool Shows(MirrorAxes image, MirrorAxes on) { return (!image.upright || on.upright) && (!image.level || on.level); }

// A coordinate in twips mirrored across an axis at twice this.
double Across(double v, double twiceAxis) { return twiceAxis - v; }

} // namespace

Mirror::Mirror(ToolKit& kit, QWidget& container, int originPixels)
    : kit_(kit)
    , container_(container)
    , origin_(originPixels)
{ }

void Mirror::MakeOverlays()
{
    if (upright_)
        return;
    upright_ = new AxisLine(&container_, origin_, AxisLine::Direction::Upright);
    level_ = new AxisLine(&container_, origin_, AxisLine::Direction::Level);
    for (std::size_t i = 0; i < ImageAxes.size(); ++i) {
        lineImages_[i] = new LineShape(&container_, origin_);
        rectImages_[i] = new Shape(&container_, origin_, Shape::Kind::Rectangle, 0, 0, 15, 15);
        circleImages_[i] = new Shape(&container_, origin_, Shape::Kind::Circle, 0, 0, 15, 15);
    }
}

void Mirror::SetAxes(MirrorAxes axes)
{
    axes_ = axes;
    if (axes_.Any())
        MakeOverlays();
    if (!upright_)
        return;
    Resized();
    upright_->setVisible(axes_.upright);
    level_->setVisible(axes_.level);
    FollowRubberBands();
}

void Mirror::Resized()
{
    if (!upright_)
        return;
    upright_->Span(kit_.View.Extent());
    level_->Span(kit_.View.Extent());
}

void Mirror::LayImages(const std::vector<QPoint>& images, const GridEvent& e)
{
    if (images.empty())
        return;
    GridView& view = kit_.View;
    const Surface::Batch batch(kit_.Ikon);
    // A few cells, as the pencil's, are painted one by one; more than a row
    // of them cost more than the whole grid repainted once, and after a
    // release the grid is repainted anyway.
    if (!view.RefreshWanted() && images.size() <= std::size_t(view.Side())) {
        const int cell = view.CellTwips();
        for (const QPoint& p : images)
            view.PaintCell(ToInt16(p.x() * cell), ToInt16(p.y() * cell), e.colour, e.LinesOn);
        return;
    }
    kit_.Ikon.PSetEach(images, e.colour);
    view.RefreshGrid(e.LinesOn);
}

void Mirror::FollowRubberBands()
{
    if (!upright_)
        return;
    // The axes lie at the drawing's centre, in the grid's twips.
    const double twiceAxis = kit_.View.Side() * kit_.View.CellTwips();
    for (std::size_t i = 0; i < ImageAxes.size(); ++i) {
        const MirrorAxes image = ImageAxes[i];
        const auto x = [&](double v) { return image.upright ? Across(v, twiceAxis) : v; };
        const auto y = [&](double v) { return image.level ? Across(v, twiceAxis) : v; };

        const LineShape& line = kit_.shLine;
        LineShape& lineImage = *lineImages_[i];
        if (Shows(image, axes_) && !line.isHidden()) {
            lineImage.BorderColor = line.BorderColor;
            lineImage.SetEnds(x(line.X1()), y(line.Y1()), x(line.X2()), y(line.Y2()));
            lineImage.show();
        } else if (!lineImage.isHidden()) {
            lineImage.hide();
        }

        for (const auto& [band, bandImage] : {std::pair{&kit_.shRect, rectImages_[i]}, {&kit_.shCircle, circleImages_[i]}}) {
            if (Shows(image, axes_) && !band->isHidden()) {
                // The box's far edge mirrored is its image's near one.
                bandImage->BorderColor = band->BorderColor;
                bandImage->SetLeft(image.upright ? Across(band->Left() + band->Width(), twiceAxis) : band->Left());
                bandImage->SetTop(image.level ? Across(band->Top() + band->Height(), twiceAxis) : band->Top());
                bandImage->SetWidth(band->Width());
                bandImage->SetHeight(band->Height());
                bandImage->show();
            } else if (!bandImage->isHidden()) {
                bandImage->hide();
            }
        }
    }
}

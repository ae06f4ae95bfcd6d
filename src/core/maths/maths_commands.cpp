// Console commands for trying the matrix and quaternion code by hand, on one shared matrix.

#include "core/console/command.h"
#include "core/maths/quaternion.h"

namespace {

constexpr Matrix kZeroMatrix{Vec3Zero, Vec3Zero, Vec3Zero, Vec3Zero};

Matrix TestMatrix = kZeroMatrix;

void Show(std::string_view title, const Matrix& m) {
    ConsoleOut << title;
    PrintMatrix(ConsoleOut, m);
    ConsoleOut << "\n";
}

void Show(std::string_view title, const Quaternion& q) {
    ConsoleOut << title;
    PrintQuaternion(ConsoleOut, q);
    ConsoleOut << "\n";
}

void Show(std::string_view title, const AngleTriple& angles) {
    ConsoleOut << title;
    PrintAngles(ConsoleOut, angles);
    ConsoleOut << "\n";
}

void SetFromAngles(const StringArray& arguments) {
    if (arguments.Count() != 3) {
        ConsoleErr << "You must gives 3 angles !\n";
        return;
    }
    const auto angle = [&](int index) { return DegreesToBinAngle(ParseReal(arguments[index])); };
    TestMatrix = Matrix::FromAngles({angle(0), angle(1), angle(2)});
    ExecuteCommandLine("mat_view");
}

void View(const StringArray&) {
    PrintMatrix(ConsoleOut, TestMatrix);
    Show("euler ", MatrixToAnglesUpright(TestMatrix));
    const Quaternion q = MatrixToQuaternion(TestMatrix);
    Show("quat ", q);
    TestMatrix.SetRotation(QuaternionToMatrix(q));
    Show("mat ", TestMatrix);
}

void SetFromVectors(const StringArray& arguments) {
    if (arguments.Count() != 6) {
        ConsoleErr << "You must gives 2 vectors !\n";
        return;
    }
    const auto number = [&](int index) { return static_cast<float>(ParseReal(arguments[index])); };
    const auto direction = [&](int at) { return Vec3{number(at), number(at + 1), number(at + 2)}.Normalized(); };
    const Quaternion q = QuaternionFromVectors(direction(0), direction(3));
    Show("quat ", q);
    TestMatrix = QuaternionToMatrix(q);
    Show("", TestMatrix);
    const AngleTriple angles = MatrixToAnglesUpright(TestMatrix);
    Show("euler ", angles);
    TestMatrix.SetAngles(angles);
}

void InvertMatrix(const StringArray&) {
    const Matrix squared = MatrixMultiply(TestMatrix, TestMatrix);
    const Matrix inverse = MatrixInverse(TestMatrix).value_or(kZeroMatrix);
    Show("M1 \n", TestMatrix);
    Show("MatrixInverse \n", inverse);
    Show("MatInvMul \n", MatInvMul(TestMatrix, Matrix{}));
    Show("T = M1 + M1 - M1\n", MatInvMul(TestMatrix, squared));
    Show("T = (-M1) * M1 * M1 \n", MatrixMultiply(inverse, squared));
}

void InvertQuaternion(const StringArray&) {
    const Quaternion q = MatrixToQuaternion(TestMatrix);
    Show("M1 \n", TestMatrix);
    Show("Quat ", q);
    Show("q * (-q)", QuaternionMultiply(q, q.Conjugate()));
    Show("(q * q) * (-q)", QuaternionMultiply(QuaternionMultiply(q, q), q.Conjugate()));
}

const PCommand kMatRot{"mat_rot", "(x,y,z) set rotation matrix", SetFromAngles};
const PCommand kMatView{"mat_view", "view specified matrix", View};
const PCommand kMatQuat{"mat_quat", "(v0, v1) set rotation matrix", SetFromVectors};
const PCommand kMatInv{"mat_inv", "inverse matrix test", InvertMatrix};
const PCommand kQuatInv{"quat_inv", "inverse quaternion test", InvertQuaternion};

}  // namespace
